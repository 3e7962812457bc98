/*
 * Builds a save with one player and one clan, starts the loopback server on it, and then works the
 * clan home through widget paths. A test calls start() first, then openHome(), and only then the
 * building helpers, because those use the running clan home without checking for it. The day
 * stamps in the save come from the same held time as the client's calendar, so purchases and
 * contributions count as today's. Helpers that return a page throw when it did not open, since a
 * fatal gtest assertion needs a function returning void.
 */
#include "ClanHomeFixture.h"

#include "client/units/Alert.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Labels.h"
#include "platform/ui/WidgetLookup.h"
#include "tools/gameServer/Clans.h"

namespace test {

namespace {

constexpr int kLeadLevel = 40;
// Players the server keeps by default.
constexpr std::int64_t kOtherPlayerID = 20001;

// Founds the clan of the test: by the player, or by another player the server keeps with the
// player as a member of the test's office.
void fillClan(loopback::PlayerSave& save, const ClanHomeTest::Clan& clan) {
    const auto now = static_cast<std::int64_t>(ClanHomeTest::kNow);
    // Office 1 makes the player the founder. With another office 20001 founds the clan and the
    // player joins it, so the clan has a founder in both cases.
    const std::int64_t founder = clan.position == 1 ? ClanHomeTest::kPlayerID : kOtherPlayerID;
    loopback::Clan& made = loopback::foundClan(save, clan.name, clan.notice, founder, now - clan.joinedAgo);
    if (founder != ClanHomeTest::kPlayerID) {
        loopback::addMember(save, made, ClanHomeTest::kPlayerID, now - clan.joinedAgo);
        FactionMemberMsg* own = loopback::findMember(made, ClanHomeTest::kPlayerID);
        own->set_position(clan.position);
    }
    FactionDataMsg& data = *made.info.mutable_factiondata();
    data.set_level(clan.level);
    // The test's 64-bit figure is narrowed to int, so it has to fit in one.
    data.set_contribution(static_cast<int>(clan.contribution));
    data.set_todaycontribution(static_cast<int>(clan.todayContribution));
    // Whole days since 1970: 1780308000 / 86400 gives 20605. The day's contribution is stamped
    // with the held day, so that it is not taken for an earlier day's.
    made.contributionDay = now / 86400;
    // The ids run on from the founder's: two requests come from 20002 and 20003, so an applicant
    // is never the player or 20001. Only the id is filled in.
    for (int i = 0; i < clan.joinRequests; ++i) {
        made.info.add_joinrequestlist()->set_playerid(kOtherPlayerID + 1 + i);
    }
}

} // namespace

void ClanHomeTest::start(const Clan& clan, const Member& member) {
    loopback::ServerOptions options;
    PlayerInfoMsg& player = addPlayer(options.save);
    player.set_playerid(kPlayerID);
    player.set_name(member.name);
    player.set_gold(member.gold);
    player.set_gem(member.gem);
    player.set_contribution(member.contribution);
    player.set_totalcontribution(member.totalContribution);
    player.set_donatecount(member.donateCount);
    player.set_donateawardgaincount(member.donateAwardGainCount);
    addLead(options.save, 1, VAR_LEAD_HERO[0], kLeadLevel);
    // The same day number as the clan's, so the purchases below count against today's limits.
    options.save.shopDay = static_cast<std::int64_t>(kNow) / 86400;
    PlayerInfoMsg& shops = options.save.shops.emplace();
    for (const auto& [id, count] : member.bought) {
        GoodsBuyRecordMsg& record = *shops.mutable_goodsbuyrecord()->add_items();
        record.set_id(id);
        record.set_sellcount(count);
    }
    fillClan(options.save, clan);
    // The chests taken are kept twice, in the player's data above and in the clan's record by
    // player id, and both get the same number. The clan must have been added before back() is
    // called.
    if (member.donateAwardGainCount > 0) {
        options.save.clans.back().chestClaims[kPlayerID] = member.donateAwardGainCount;
    }
    // Comes after everything else, so a test can change the clan and the chests as well as the
    // player.
    if (editSave) {
        editSave(options.save);
    }
    ASSERT_NO_FATAL_FAILURE(
        startServer(std::move(options), [] { return g_User.team && g_User.factionData.has_value(); }));
}

clsClanHomePage& ClanHomeTest::openHome() {
    // Not a fatal assertion, as the function has to return a page; if the tap fails, the null
    // check below ends the test.
    EXPECT_TRUE(bed.tap("kTagMainScene/pnl_root/pnl_world/pnl_orgin/img_world/btn_xianpai")) << bed.missing();
    bed.advance(0.5);
    clsClanHomePage* home = clsClanHomePage::running();
    if (home == nullptr) {
        throw std::logic_error("the clan home did not open");
    }
    return *home;
}

void ClanHomeTest::openBuilding(const std::string& building) {
    tap(homePath("pnl_ditu/img_dixing/" + building));
    bed.advance(1);
}

clsClanContributePage& ClanHomeTest::openContributeHall() {
    openBuilding("btn_gongxiangtang");
    clsClanContributePage* hall = clsClanHomePage::running()->clanContributePage();
    if (hall == nullptr) {
        throw std::logic_error("the contribution hall did not open");
    }
    return *hall;
}

clsClanStorePage& ClanHomeTest::openStore() {
    openBuilding("btn_danjiange");
    clsClanStorePage* page = clsClanHomePage::running()->clanStorePage();
    if (page == nullptr) {
        throw std::logic_error("the clan store did not open");
    }
    return *page;
}

std::string ClanHomeTest::homePath(const std::string& path) {
    return "kTagClanHomePage/pnl_root/" + path;
}

std::string ClanHomeTest::hallPath(const std::string& hall, const std::string& path) {
    // A hall is a child of the clan home with a pnl_root of its own, so its path passes through
    // the hall's name first.
    return "kTagClanHomePage/" + hall + "/pnl_root/" + path;
}

std::vector<std::string> ClanHomeTest::popups() const {
    std::vector<std::string> shown;
    for (const engine::NodePtr& child : bed.scene()->children()) {
        if (child->name() == "pnl_itemWindow") {
            const auto* name = ui::findAs<ui::TextLabel>(child.get(), "lbl_name");
            const auto* count = ui::findAs<ui::AtlasLabel>(child.get(), "lba_count");
            // A label that is not found is written as "?", so the pop-up still counts and the
            // comparison shows which part was missing.
            shown.push_back((name != nullptr ? name->string() : "?") + " " +
                            (count != nullptr ? count->string() : "?"));
        }
    }
    return shown;
}

void ClanHomeTest::confirmAlert() {
    // The global is a weak pointer; holding a shared one keeps the dialog alive while its own
    // button is tapped, which may close it.
    const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
    ASSERT_TRUE(alert) << "no dialog is open";
    bed.advance(0.3);
    ASSERT_TRUE(engine::tapNode(alert->leftButton()).reached);
    bed.advance(0.1);
}

} // namespace test
