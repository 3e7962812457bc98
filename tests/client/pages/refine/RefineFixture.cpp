/*
 * Sets up and drives the cultivation screen for the refine and rebirth tests. start() builds a
 * save, starts a loopback server on it, logs in and opens the screen; refineTab() and rebirthTab()
 * then switch that screen to a tab, and the tap helpers work on whatever is shown. Time moves only
 * when the helpers advance the test bed, so each tap is followed by a short advance for the page
 * to react. The server, the screen and the account's lock record outlive a single call and are
 * released in TearDown().
 */
#include "RefineFixture.h"

#include "client/Session.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/units/herobag/HeroLocks.h"
#include "client/utils/response/EventResponse.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Labels.h"
#include "platform/ui/WidgetLookup.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace test {

namespace {

// Both tabs hang under this path; the final slash lets the tap helpers append the tab's name
// directly.
const std::string kContent = "kTagHeroActionPage/pnl_root/pnl_xinxi/";

} // namespace

void RefinePagesTest::SetUp() {
    UserTest::SetUp();
}

void RefinePagesTest::TearDown() {
    // The screen goes first, while the connection and the server still exist. A test may already
    // have destroyed it, hence the check.
    if (screen_) {
        screen_->destroy();
        screen_.reset();
    }
    g_eventResponse.clear();
    net.reset();
    server.reset();
    // Locks live in the local store, not in the server's save, so they would reach the next test
    // unless the record is cleared and flushed.
    if (Value account = g_localRepository.accountTable(); account.isTable()) {
        account.set(kHeroLockRecordKey, Value());
        g_localRepository.flush();
    }
    UserTest::TearDown();
}

void RefinePagesTest::start(const std::vector<SavedHero>& partners, std::int64_t gems, int pills) {
    loopback::ServerOptions options;
    PlayerInfoMsg& info = options.save.playerinfo.emplace();
    info.set_guiderecordflags(kTutorialFinished);
    info.set_name("player");
    info.set_gem(gems);
    // Soul and rock start at zero, so after a decomposition the tab's counters equal exactly what
    // was given.
    info.set_soul(0);
    info.set_rock(0);
    const auto save = [&](InstanceId id, int type, int position, int level) {
        HeroMsg& hero = options.save.heroes.emplace_back();
        hero.set_id(id);
        hero.set_type(type);
        hero.set_postion(position);
        hero.set_level(level);
    };
    // The lead takes id 11 and position 1, so partners need other ids and, if in the team, other
    // positions.
    save(kLead, VAR_LEAD_HERO[0], 1, 30);
    for (const SavedHero& partner : partners) {
        save(partner.id, partner.type, partner.position, partner.level);
    }
    if (pills > 0) {
        ItemMsg& stack = options.save.items.emplace_back();
        stack.set_id(1);
        stack.set_type(clsRebirthPage::kBigExpDan);
        stack.set_count(pills);
    }
    server = std::make_unique<loopback::GameServer>(std::move(options));
    // The login is complete once the partners and the lead have arrived: three partners mean
    // waiting for four. On a failed login the macro leaves start() before a screen is made.
    const std::size_t heroes = partners.size() + 1;
    ASSERT_NO_FATAL_FAILURE(
        enterGame(*server, [heroes] { return g_User.heros.size() == heroes && g_User.team; }));
    screen_ = std::make_shared<clsHeroActionPage>(kHeroActionTrain);
    screen_->show();
    bed.advance(1);
    // Tips shown during login or opening would otherwise be counted by tests that compare the
    // whole list.
    bed.clearTips();
}

clsRefinePage& RefinePagesTest::refineTab() {
    screen_->showAction(kHeroActionRefine, nullptr);
    bed.advance(1);
    auto* tab = dynamic_cast<clsRefinePage*>(screen_->tabPage(kHeroActionRefine));
    // A gtest ASSERT can only return from a void function, and this one owes a reference, so a
    // missing tab throws.
    if (tab == nullptr) {
        throw std::logic_error("the screen made no refining tab");
    }
    return *tab;
}

clsRebirthPage& RefinePagesTest::rebirthTab(const OwnedHero* partner) {
    screen_->showAction(kHeroActionRebirth, partner);
    bed.advance(1);
    auto* tab = dynamic_cast<clsRebirthPage*>(screen_->tabPage(kHeroActionRebirth));
    if (tab == nullptr) {
        throw std::logic_error("the screen made no rebirth tab");
    }
    return *tab;
}

int RefinePagesTest::heroOfQuality(int quality) {
    for (const HeroRow& row : g_heroConfig) {
        // The last two digits of an id give the form: 1200 would be a first form and 1202 a third.
        // Leads are left out.
        if (row.quality == quality && row.id % 100 == 0 && !isLeadHero(row.id)) {
            return row.id;
        }
    }
    ADD_FAILURE() << "no first form of quality " << quality;
    return 0;
}

int RefinePagesTest::thirdForm() {
    for (const HeroRow& row : g_heroConfig) {
        if (row.id % 100 == 2 && !isLeadHero(row.id)) {
            return row.id;
        }
    }
    ADD_FAILURE() << "no line of three forms";
    return 0;
}

void RefinePagesTest::tapRefine(const std::string& widget) {
    ASSERT_TRUE(bed.tap(kContent + "kTagRefinePage/pnl_root/pnl_caozuoqu/" + widget)) << bed.missing();
    bed.advance(0.5);
}

void RefinePagesTest::tapRebirth(const std::string& widget) {
    ASSERT_TRUE(bed.tap(kContent + "kTagRebirthPage/pnl_root/pnl_caozuoqu/" + widget)) << bed.missing();
    bed.advance(0.5);
}

void RefinePagesTest::tapPickerRow(InstanceId hero, const std::string& control) {
    auto* picker = dynamic_cast<clsBagOperationPage*>(bed.find("kTagBagOperationPage"));
    ASSERT_TRUE(picker != nullptr && picker->heroBag() != nullptr) << "no partner picker is open";
    const auto& listed = picker->heroBag()->getPageContent();
    // The widget is found by the partner's place in the picker's content, not by its id. Widget
    // names count from 1, so a partner at index 2 is tapped on btn_item3.
    const auto row =
        std::ranges::find_if(listed, [hero](const OwnedHero& shown) { return shown.id == hero; });
    ASSERT_NE(row, listed.end()) << "the picker does not list " << hero;
    const std::string path = "kTagBagOperationPage/kTagHeroBag/pnl_bag/slv_container/btn_item" +
                             std::to_string(row - listed.begin() + 1) + "/pnl_card/" + control;
    ASSERT_TRUE(bed.tap(path)) << bed.missing();
    bed.advance(1);
}

void RefinePagesTest::tapPicker(const std::string& button) {
    ASSERT_TRUE(bed.tap("kTagBagOperationPage/pnl_root/" + button)) << bed.missing();
    bed.advance(1);
}

void RefinePagesTest::confirmTip() {
    ASSERT_TRUE(bed.confirmLastTip()) << "the last tip asks nothing";
}

void RefinePagesTest::cancelTip() {
    ASSERT_TRUE(bed.cancelLastTip()) << "the last tip asks nothing";
}

void RefinePagesTest::lock(InstanceId hero) {
    // The lock needs an account table to be written to. If there is none, "index" names the
    // account and a table is stored under that name.
    if (!g_localRepository.accountTable().isTable()) {
        g_localRepository.set("index", Value("refine_tester"));
        g_localRepository.set("refine_tester", Value::table());
    }
    ASSERT_TRUE(setHeroLocked(hero, true));
}

std::vector<TipId> RefinePagesTest::tipIds() const {
    std::vector<TipId> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

std::vector<std::string> RefinePagesTest::popups() const {
    std::vector<std::string> shown;
    for (const engine::NodePtr& child : bed.scene()->children()) {
        // Only direct children of the scene count, in child order. A window without one of its
        // labels still gives a line, with "?" in its place.
        if (child->name() == "pnl_itemWindow") {
            const auto* name = ui::findAs<ui::TextLabel>(child.get(), "lbl_name");
            const auto* count = ui::findAs<ui::AtlasLabel>(child.get(), "lba_count");
            shown.push_back((name != nullptr ? name->string() : "?") + " " +
                            (count != nullptr ? count->string() : "?"));
        }
    }
    return shown;
}

void RefinePagesTest::deliver(const std::function<bool()>& condition) {
    ASSERT_TRUE(deliverUntil(*server, condition));
    // The extra 0.1 s lets the pages react to what was just delivered.
    bed.advance(0.1);
}

} // namespace test
