// The clan's member hall, opened from the clan home's building as a player does, against the
// loopback server: the actions each position sees, expelling with its confirmation, the appoint
// menu, join requests agreed to and rejected, the notice, and leaving, which takes the clan
// home away.

#include "client/pages/clan/members/ClanMessagePage.h"

#include "HubPicture.h"
#include "LoopbackPageFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/clan/home/ClanHomePage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/FunctionPage.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/Clans.h"

#include <map>
#include <set>
#include <string>

#include <faction.pb.h>

namespace {

using enum Enum_factionPositionType;

// The ids double as widget names: each row of the hall is looked up as "member" plus the id, so an
// id used in the save must be the same one used in a path.
constexpr std::int64_t kOwnId = 10001;
constexpr std::int64_t kFounder = 20001;
constexpr std::int64_t kElder = 20002;
constexpr std::int64_t kDeputy = 20003;
constexpr std::int64_t kMember = 20004;
constexpr std::int64_t kApplicant = 20005;
constexpr std::int64_t kSecondAccount = 10002;
// Not a player the server knows, so the clan's row keeps its name.
constexpr std::int64_t kOddlyNamed = 30001;
// The name carries a "%s" and a "#" with hex digits, text that would come out changed if it were
// ever taken as a format or as markup. The expelling test compares it whole, in the row and in the
// tip.
constexpr const char* kOddName = "百分%s#FFFF0000红";

// Ends with a slash, so a widget path is appended to it directly.
constexpr const char* kHall = "kTagClanHomePage/ClanMessagePage/pnl_root/";
// The buttons buttonsOn() looks for. A row button that is not listed here goes unnoticed by the
// tests that compare sets of buttons.
constexpr const char* kButtons[] = {"btn_jiesan", "btn_renming", "btn_tichu",
                                    "btn_tuichu", "btn_tongyi",  "btn_jujue"};

// The member message holds the office as a plain number, so the enumerator is cast before it is
// stored.
int code(Enum_factionPositionType position) {
    return static_cast<int>(position);
}

class ClanMessagePageTest : public test::LoopbackPageTest {
protected:
    // 2027-01-04 10:00 UTC.
    ClanMessagePageTest() : LoopbackPageTest(1799056800) {}

    // The player (level 35) at that position in a clan with an elder, a deputy and an ordinary
    // member (the founder 20001 when it is not the player), and a join request of 20005; the
    // save changed by `fill`; logged in.
    void start(Enum_factionPositionType own, const std::function<void(loopback::ServerOptions&)>& fill = {}) {
        // The save is complete before the server gets it: first the player, then the clan, then
        // the offices, and last the test's own changes.
        loopback::ServerOptions options;
        PlayerInfoMsg& info = test::addPlayer(options.save);
        info.set_playerid(kOwnId);
        test::addLead(options.save, 11, 50000, 35);
        // For a founder the clan belongs to 10001, and 20001 joins below as an ordinary member.
        // For the other positions 20001 founds it and 10001 joins. Either way the clan has five
        // members, which is the 5 in the "5/10" that the positions test reads.
        const std::int64_t founder = own == creater ? kOwnId : kFounder;
        const auto now = static_cast<std::int64_t>(calendar());
        // The founder's time lies 10000 seconds before that of the others, so nobody joined before
        // the clan was there.
        loopback::Clan& clan = loopback::foundClan(options.save, "青云门", "旧公告", founder, now - 90000);
        // The founder is skipped because founding the clan has already made its row; adding it
        // again would ask for a second row with the same id.
        for (const std::int64_t id : {kOwnId, kFounder, kElder, kDeputy, kMember}) {
            if (id != founder) {
                loopback::addMember(options.save, clan, id, now - 80000);
            }
        }
        // The rows found here are used without a null check, so these lines have to stay below the
        // loop that adds the members.
        loopback::findMember(clan, kOwnId)->set_position(code(own));
        loopback::findMember(clan, kElder)->set_position(code(elder));
        loopback::findMember(clan, kDeputy)->set_position(code(deputyCreater));
        *clan.info.add_joinrequestlist() = loopback::playerRow(options.save, kApplicant);
        // Runs last, so a test can override whatever was set above, and before the options are
        // moved into the server, after which the save is out of reach. An empty function is
        // skipped.
        if (fill) {
            fill(options);
        }
        // The condition looks at the client's member list, not just at a finished login, because
        // the hall's rows are about those members. A fatal failure in here ends only this helper,
        // which is why the tests wrap start() in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NO_FATAL_FAILURE(
            startServer(std::move(options), [] { return g_User.memberData.has_value(); }));
    }

    // The clan home from the hub, then its member hall's building.
    void openHall() {
        // The page is opened through the page manager as a function page, with the hub's own
        // interface hidden first. Time moves only as the bed is advanced, so each opening gets 1.5
        // seconds before it is checked.
        GetMainScene()->hideUI();
        GetPageManager().showFunctionPage(FunctionPage::ClanHome);
        bed.advance(1.5);
        // Checked before the tap, since the building is a widget of the clan home and its path
        // leads nowhere without that page.
        ASSERT_NE(clsClanHomePage::running(), nullptr);
        tap("kTagClanHomePage/pnl_root/pnl_ditu/img_dixing/btn_juxiandian");
        bed.advance(1.5);
        ASSERT_TRUE(bed.isShown(std::string(kHall) + "slv_list")) << bed.missing();
    }

    // rowIds() reads the id back out of this same "member" name, so the two have to change
    // together.
    static std::string row(std::int64_t id) {
        return std::string(kHall) + "slv_list/member" + std::to_string(id);
    }

    // The rows of the list from the top, by player id.
    std::vector<std::int64_t> rowIds() const {
        // Stays empty when the list is missing or is not a scroll view, so a caller that wants the
        // first row has to check for emptiness before it.
        std::vector<std::int64_t> ids;
        engine::Node* list = bed.find(std::string(kHall) + "slv_list");
        auto* scroll = dynamic_cast<ui::ScrollView*>(list);
        if (scroll == nullptr) {
            return ids;
        }
        std::vector<engine::Node*> rows;
        for (const engine::NodePtr& child : scroll->innerContainer().children()) {
            rows.push_back(child.get());
        }
        // The order is taken from where the rows are drawn, not from the order they were added in.
        // The y axis points up, so the larger y is the higher row: one at y 300 comes before one
        // at y 200.
        std::ranges::sort(rows,
                          [](engine::Node* a, engine::Node* b) { return a->position().y > b->position().y; });
        for (engine::Node* node : rows) {
            // Cuts the six letters of "member" off, so "member20002" gives 20002. std::stoll
            // throws on a name without a number after them, so the list's container may hold
            // nothing but rows.
            ids.push_back(std::stoll(node->name().substr(std::string("member").size())));
        }
        return ids;
    }

    std::set<std::string> buttonsOn(std::int64_t id) const {
        // The result is compared as a whole set, which catches a button that should not be there
        // as well as one that is absent.
        std::set<std::string> shown;
        for (const char* button : kButtons) {
            if (bed.isShown(row(id) + "/" + button)) {
                shown.insert(button);
            }
        }
        return shown;
    }

    std::string describeOffice(const loopback::Received& received) const {
        // Other messages are given by name alone, so an unexpected one shows up in the compared
        // list instead of being dropped.
        if (received.frame.name != "appointOrDimissRequest") {
            return received.frame.name;
        }
        appointOrDimissRequest request;
        request.ParseFromString(received.frame.body);
        // The position is added only when the message carries one, which tells an unset field from
        // a zero: "office 20001 type 1 position 3" for an appointment, "office 20001 type 2" for a
        // dismissal.
        return "office " + std::to_string(request.playerid()) + " type " + std::to_string(request.type()) +
               (request.has_position() ? " position " + std::to_string(request.position()) : "");
    }

    void answered(const std::string& name) {
        // One matching frame is enough, even an old one. A second request of the same name would
        // therefore pass at once, and the tests that send two count them instead. The half second
        // afterwards lets the page take in the answer.
        deliver([this, name] {
            return std::ranges::any_of(server->frames(),
                                       [&](const host::Frame& f) { return f.name == name; });
        });
        bed.advance(0.5);
    }
};

// A fresh server and hall are set up for each viewer, with the same elder, deputy and ordinary
// member in the clan, so the rows differ only by who is looking.
TEST_F(ClanMessagePageTest, EachPositionSeesItsOwnActions) {
    using Buttons = std::set<std::string>;
    const Buttons none;
    const Buttons officeAndExpel{"btn_renming", "btn_tichu"};
    // The founder's case leaves 20001 out, as that player is then one more ordinary member. An
    // elder may expel an ordinary member but not appoint; a deputy and an ordinary member get
    // nothing but their own leave button.
    const struct {
        Enum_factionPositionType viewer;
        std::map<std::int64_t, Buttons> rows;
    } cases[] = {
        {creater,
         {{kOwnId, {"btn_jiesan"}},
          {kElder, officeAndExpel},
          {kDeputy, officeAndExpel},
          {kMember, officeAndExpel}}},
        {elder,
         {{kOwnId, {"btn_tuichu"}},
          {kFounder, none},
          {kElder, none},
          {kDeputy, none},
          {kMember, {"btn_tichu"}}}},
        {deputyCreater,
         {{kOwnId, {"btn_tuichu"}}, {kFounder, none}, {kElder, none}, {kDeputy, none}, {kMember, none}}},
        {people,
         {{kOwnId, {"btn_tuichu"}}, {kFounder, none}, {kElder, none}, {kDeputy, none}, {kMember, none}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("viewer position " + std::to_string(code(c.viewer)));
        ASSERT_NO_FATAL_FAILURE(start(c.viewer));
        // Written before the hall opens, because the player's own row is expected to be drawn with
        // this picture further down.
        bed.writeImage("icon.jpg", 8, 8);
        ASSERT_NO_FATAL_FAILURE(openHall());
        for (const auto& [id, buttons] : c.rows) {
            EXPECT_EQ(buttonsOn(id), buttons) << "row " << id;
        }
        // Founder first, then the offices; the deputy wears the member badge.
        const std::vector<std::int64_t> order = rowIds();
        // Calling front() on an empty vector is undefined, so the test stops here if the list
        // could not be read.
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), c.viewer == creater ? kOwnId : kFounder);
        EXPECT_TRUE(bed.isShown(row(kDeputy) + "/img_bg/img_menzhong"));
        EXPECT_FALSE(bed.isShown(row(kDeputy) + "/img_bg/img_zhiwei_zhanglao"));
        EXPECT_TRUE(bed.isShown(row(kElder) + "/img_bg/img_zhiwei_zhanglao"));
        EXPECT_NE(bed.texture(row(kOwnId) + "/img_icon").find("icon.jpg"), std::string::npos)
            << bed.texture(row(kOwnId) + "/img_icon");
        // Five members whichever position the viewer has, see start(); the waiting request of
        // 20005 is not counted.
        EXPECT_EQ(bed.text(std::string(kHall) + "pnl_juxiandian/img_ditu/lba_chengyuan"), "5/10");
        EXPECT_EQ(bed.text(row(kMember) + "/img_bg/lbt_zuihoushangxian2"), "今天");
    }
}

TEST_F(ClanMessagePageTest, ExpellingAsksWithTheNameAsItsArgument) {
    // The deputy's row is given the unknown id and 20004 is taken out. Player 20001 stays as an
    // ordinary member, so four rows are drawn: 10001, 20002, 20001 and 30001.
    ASSERT_NO_FATAL_FAILURE(start(creater, [](loopback::ServerOptions& options) {
        loopback::Clan& clan = options.save.clans.front();
        // Only the founder, the elder and the oddly named member stay, so every row is in view.
        loopback::findMember(clan, kDeputy)->set_playerid(kOddlyNamed);
        // The row is looked up by its new id, as the line before has just replaced the old one.
        loopback::findMember(clan, kOddlyNamed)->set_playername(kOddName);
        auto& members = *clan.info.mutable_memberdata();
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [](const FactionMemberMsg& m) { return m.playerid() == kMember; }),
                      members.end());
    }));
    ASSERT_NO_FATAL_FAILURE(openHall());
    EXPECT_EQ(bed.text(row(kOddlyNamed) + "/img_ditu/lbt_name"), kOddName);

    tap(row(kOddlyNamed) + "/btn_tichu");
    ASSERT_FALSE(bed.tips().empty());
    // Refers to an entry in the bed's own list, so it is read before the next tap can add another
    // tip.
    const test::ShownTip& tip = bed.tips().back();
    EXPECT_EQ(tip.id, 600020);
    ASSERT_EQ(tip.args.size(), 1u) << "the name is an argument, never part of the format";
    EXPECT_EQ(std::get<std::string>(tip.args[0].value()), kOddName);
    EXPECT_TRUE(tip.hasConfirm && tip.hasCancel);
    ASSERT_TRUE(bed.cancelLastTip());
    bed.advance(0.3);
    // Cancelling sends nothing, and neither did opening the hall.
    EXPECT_TRUE(sent().empty());

    // The cancelled question is gone, so the expulsion has to be asked for again before it can be
    // confirmed.
    tap(row(kOddlyNamed) + "/btn_tichu");
    ASSERT_TRUE(bed.confirmLastTip());
    answered("kickOutRequest");
    EXPECT_EQ(test::lastRequest<kickOutRequest>(*server, "kickOutRequest").playerid(), kOddlyNamed);
    // The expelled row is gone without the hall being reopened. Player 20001 comes last because
    // here it holds no office, while the elder does.
    EXPECT_EQ(rowIds(), (std::vector<std::int64_t>{kOwnId, kElder, kFounder}));
}

TEST_F(ClanMessagePageTest, TheAppointMenuMakesAndUnmakesAnElder) {
    // Three members, every row in view; 20001 is an ordinary member of the player's clan.
    constexpr std::int64_t kTarget = kFounder;
    // With the deputy and 20004 removed, 10001, 20001 and 20002 are left.
    ASSERT_NO_FATAL_FAILURE(start(creater, [](loopback::ServerOptions& options) {
        auto& members = *options.save.clans.front().info.mutable_memberdata();
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [](const FactionMemberMsg& m) {
                                         return m.playerid() == kDeputy || m.playerid() == 20004;
                                     }),
                      members.end());
    }));
    ASSERT_NO_FATAL_FAILURE(openHall());
    const std::string menu = row(kTarget) + "/pnl_renming";
    EXPECT_FALSE(bed.isShown(menu));
    // The same button opens the menu and closes it again, so the number of taps decides whether
    // the menu is up.
    tap(row(kTarget) + "/btn_renming");
    EXPECT_TRUE(bed.isShown(menu));
    tap(row(kTarget) + "/btn_renming");
    EXPECT_FALSE(bed.isShown(menu));

    // The second tap above closed the menu, so it is opened once more before an office is chosen.
    tap(row(kTarget) + "/btn_renming");
    tap(menu + "/btn_zhanglao");
    answered("appointOrDimissRequest");
    EXPECT_TRUE(bed.isShown(row(kTarget) + "/img_bg/img_zhiwei_zhanglao"));

    tap(row(kTarget) + "/btn_renming");
    tap(row(kTarget) + "/pnl_renming/btn_jiezhi");
    // The first appointment's frame is still in the record and would satisfy answered() at once,
    // so the wait is for a count of two.
    deliver([this] { return std::ranges::count(sent(), std::string("appointOrDimissRequest")) == 2; });
    bed.advance(0.5);
    // Type 1 appoints and names the office, 3 for an elder; type 2 dismisses and carries no
    // position.
    EXPECT_EQ(sent([this](const loopback::Received& r) { return describeOffice(r); }),
              (std::vector<std::string>{"office 20001 type 1 position 3", "office 20001 type 2"}));
    EXPECT_TRUE(bed.isShown(row(kTarget) + "/img_bg/img_menzhong"));
}

TEST_F(ClanMessagePageTest, AnAppliedSecondAccountIsAcceptedAndARejectedOneLeavesTheList) {
    // The founder's view is used because the agree and reject buttons are needed. The second
    // account gets a save of its own, so that accepting it concerns a player the server has an
    // account for.
    ASSERT_NO_FATAL_FAILURE(start(creater, [](loopback::ServerOptions& options) {
        loopback::PlayerSave second;
        PlayerInfoMsg& info = test::addPlayer(second);
        info.set_playerid(kSecondAccount);
        info.set_name("second");
        test::addLead(second, 11, 50000, 33);
        // The save is moved away here, so neither it nor the reference into it may be used below
        // this line.
        options.accounts.emplace("second", std::move(second));
        // The second account's request, as its join leaves it: its own row.
        FactionMemberMsg& request = *options.save.clans.front().info.add_joinrequestlist();
        request.set_playerid(kSecondAccount);
        request.set_playername("second");
        request.set_level(33);
    }));
    ASSERT_NO_FATAL_FAILURE(openHall());
    const std::string requestsTab = std::string(kHall) + "pnl_juxiandian/img_ditu/";
    // The red dot hangs on the panel while requests wait; the same lookup is expected to give null
    // once both are dealt with.
    EXPECT_NE(bed.childWithTag(std::string(kHall) + "pnl_juxiandian/img_ditu", kRemindImgTag), nullptr);

    tap(requestsTab + "btn_qingqiu");
    EXPECT_EQ(rowIds(), (std::vector<std::int64_t>{kApplicant, kSecondAccount}));
    EXPECT_TRUE(bed.isShown(requestsTab + "img_qingqiu"));
    EXPECT_FALSE(bed.isShown(requestsTab + "lba_chengyuan"));
    // An applicant's row offers only the two answers, with none of the member actions, though the
    // viewer is the founder.
    EXPECT_EQ(buttonsOn(kApplicant), (std::set<std::string>{"btn_tongyi", "btn_jujue"}));
    EXPECT_FALSE(bed.isShown(row(kApplicant) + "/lba_banggong"));

    tap(row(kApplicant) + "/btn_jujue");
    answered("agreeOrRejectRequest");
    EXPECT_EQ(rowIds(), std::vector<std::int64_t>{kSecondAccount}) << "the requests left";

    tap(row(kSecondAccount) + "/btn_tongyi");
    // The rejection has already left one frame of this name, so the second is waited for by count.
    deliver([this] { return std::ranges::count(sent(), std::string("agreeOrRejectRequest")) == 2; });
    bed.advance(0.5);
    const agreeOrRejectRequest agreed =
        test::lastRequest<agreeOrRejectRequest>(*server, "agreeOrRejectRequest");
    EXPECT_EQ(agreed.playerid(), kSecondAccount);
    // Rejecting and agreeing share one message, and its type tells them apart: 1 is agreeing.
    EXPECT_EQ(agreed.type(), 1);
    // No request is left: the member list, with the new member.
    EXPECT_TRUE(bed.isShown(requestsTab + "img_xianyou"));
    // Kept for the end of the test, where the list has to be the same, order included.
    const std::vector<std::int64_t> members = rowIds();
    EXPECT_NE(std::ranges::find(members, kSecondAccount), members.end());
    EXPECT_EQ(std::ranges::find(members, kApplicant), members.end());
    EXPECT_EQ(bed.childWithTag(std::string(kHall) + "pnl_juxiandian/img_ditu", kRemindImgTag), nullptr);

    // The requests tab now has nothing to show, and the members stay drawn.
    bed.clearTips();
    // The tips were cleared just before, so the one compared next can only come from this tap.
    tap(requestsTab + "btn_qingqiu");
    EXPECT_EQ(tipIds(), std::vector<TipId>{600025});
    EXPECT_EQ(rowIds(), members);
}

TEST_F(ClanMessagePageTest, TheNoticeSendsTheLastTypedText) {
    // An elder is enough to change the notice; the founder is not needed.
    ASSERT_NO_FATAL_FAILURE(start(elder));
    ASSERT_NO_FATAL_FAILURE(openHall());
    const std::string label = std::string(kHall) + "pnl_juxiandian/img_ditu3/img_dikuang/lbt_gonggao";
    EXPECT_EQ(bed.text(label), "旧公告");
    auto* box = dynamic_cast<ui::EditBox*>(
        bed.find(std::string(kHall) + "pnl_juxiandian/img_ditu3/img_dikuang/edt_gonggao"));
    ASSERT_NE(box, nullptr);
    tap(std::string(kHall) + "pnl_juxiandian/img_ditu3/btn_xiugai");
    // The label already shows the old notice, yet the button goes by the box, which is still
    // empty.
    EXPECT_TRUE(sent().empty()) << "an empty box sends nothing";

    // The label follows the box before anything is sent, so the text seen there is not yet proof
    // that the server took it.
    box->setText("明日辰时议事");
    bed.advance(0.3);
    EXPECT_EQ(bed.text(label), "明日辰时议事");
    tap(std::string(kHall) + "pnl_juxiandian/img_ditu3/btn_xiugai");
    answered("modifyNoticeRequest");
    EXPECT_EQ(test::lastRequest<modifyNoticeRequest>(*server, "modifyNoticeRequest").notice(),
              "明日辰时议事");
    // Checked after the answer: the client's own clan data has the new notice too, not just the
    // label.
    EXPECT_EQ(g_User.factionData->notice, "明日辰时议事");

    // Emptying the box neither clears the label nor allows another sending. The earlier request is
    // still in the record, so the count has to stay at one rather than at zero.
    box->setText("");
    bed.advance(0.3);
    EXPECT_EQ(bed.text(label), "明日辰时议事");
    tap(std::string(kHall) + "pnl_juxiandian/img_ditu3/btn_xiugai");
    EXPECT_EQ(std::ranges::count(sent(), std::string("modifyNoticeRequest")), 1);
}

TEST_F(ClanMessagePageTest, LeavingTakesTheClanHomeAway) {
    ASSERT_NO_FATAL_FAILURE(start(people));
    ASSERT_NO_FATAL_FAILURE(openHall());
    tap(row(kOwnId) + "/btn_tuichu");
    // The last tip is read on the next line, which needs the list to hold something.
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, 600019);
    ASSERT_TRUE(bed.confirmLastTip());
    answered("quitFactionRequest");
    EXPECT_EQ(clsClanHomePage::running(), nullptr);
    // The fallback of -1 keeps a missing id apart from a clan id of 0: only a stored zero passes,
    // which is how the client marks having no clan.
    EXPECT_EQ(g_User.factionID.value_or(-1), 0);
}

TEST_F(ClanMessagePageTest, TheMemberHallAsTheFounderSeesIt) {
    // These changes give the picture a longer notice, an elder's merit and a last login that is
    // not today.
    ASSERT_NO_FATAL_FAILURE(start(creater, [](loopback::ServerOptions& options) {
        loopback::Clan& clan = options.save.clans.front();
        clan.info.mutable_factiondata()->set_notice("每日辰时议事，缺席三日者逐出仙派。");
        loopback::findMember(clan, kElder)->set_totalcontribution(1250);
        // Counted from the first row's join time, not from a real clock, so the row reads the same
        // on each run. With the founder in that row it is 90000 + 259200 = 349200 seconds before
        // the held time, a little over four days.
        loopback::findMember(clan, kElder)->set_lastlogintime(clan.info.memberdata(0).jointime() - 3 * 86400);
    }));
    ASSERT_NO_FATAL_FAILURE(openHall());
    // The extra second lets the opening movement come to rest, and the marquee line is hidden
    // because its text would depend on the moment the picture is taken.
    bed.advance(1);
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "clan_members.png", "clanMembers-");
}

} // namespace
