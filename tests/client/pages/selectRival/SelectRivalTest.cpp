// The rob targets of a fragment against the loopback game server, opened from a missing piece of
// the robbing tab through the program's own registrations: the list as the server sends it,
// top to bottom with its chance labels and portraits, the protection confirmation and the
// vigour gate before a rob, a keeper rob fought and won by the server's rules and played by the
// client, the page closing once the fragment is held, and the answers that come late or name
// their target oddly.

#include "CH/ch_price/PurchaseLimits.h"
#include "CH/ch_treasureFragment/RobChance.h"
#include "CH/services/RuleServices.h"
#include "RodeoFixture.h"
#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/ResultPage.h"
#include "client/pages/loot/LootActivityPage.h"
#include "client/pages/loot/LootPages.h"
#include "client/pages/selectRival/SelectRivalPage.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Text.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/battle/PvKBattle.h"
#include "common/logic/battle/PvPBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/ScrollView.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"

#include <gmock/gmock.h>
#include <set>

#include <treasure.pb.h>

namespace {

using test::RodeoTest;

constexpr const char* kPage = "kTagActivitySelectRivalPage/pnl_root/pnl_content/";
constexpr const char* kPieces = "kTagRodeoActionPage/pnl_root/702/pnl_root/pnl_caozuoqu/";
// Its treasure's success rate is 5400: a keeper shows the third label.
constexpr int kTreasure = 1003;
// No other player of the server's: a rob on them is refused.
constexpr std::int64_t kRival = 29999;

int fragment(int n) {
    const TreasureRow* row = g_treasureDataConfig.find(kTreasure);
    const auto k = static_cast<std::size_t>(n - 1);
    return row != nullptr && k < row->fragment.size() ? row->fragment[k] : 0;
}

std::string keeperName(int id) {
    const KeeperRow* row = g_keeperDataConfig.find(id);
    return row != nullptr ? toUTF8(row->name) : std::string();
}

// The portraits a keeper may show: the icons of its cards.
std::vector<std::string> keeperPortraits(int id) {
    std::vector<std::string> icons;
    const KeeperRow* row = g_keeperDataConfig.find(id);
    for (const int card : row != nullptr ? row->cards : std::vector<int>()) {
        if (const HeroRow* hero = card != 0 ? g_heroConfig.find(card) : nullptr) {
            icons.push_back(hero->icon);
        }
    }
    return icons;
}

// The rules' generator walks its range, so the server's keeper draws differ and every roll of a
// rob's chance is low: a won rob takes the fragment.
class WalkingRandom {
public:
    WalkingRandom()
        : previous_(setRuleRandomSource([this](int lo, int hi) { return lo + (step_++ % (hi - lo + 1)); })) {}
    ~WalkingRandom() { setRuleRandomSource(std::move(previous_)); }

private:
    int step_ = 0;
    RuleRandomSource previous_;
};

RobTargetEntry keeper(int id) {
    RobTargetEntry target;
    target.set_keeperid(id);
    return target;
}

RobTargetEntry player(std::int64_t id, const std::string& name, int level, int role) {
    RobTargetEntry target;
    target.set_playerid(id);
    target.set_name(name);
    target.set_level(level);
    target.set_role(role);
    return target;
}

class SelectRivalTest : public RodeoTest {
protected:
    void TearDown() override {
        g_eventResponse.clear();
        RodeoTest::TearDown();
    }

    // A player at the robbing level with five partners beside the lead, the first piece of the
    // treasure held, this much vigour and protection for that long from now (0: none).
    void startWith(int vigour, double protection = 0, int level = 30) {
        Player who;
        who.level = level;
        who.fragment = false;
        who.fill = [vigour, protection, level](loopback::PlayerSave& save) {
            save.playerinfo->set_vigour(vigour);
            save.playerinfo->set_avoidrobtime(
                protection > 0 ? static_cast<std::int64_t>(kCalendarStart + protection) : 0);
            ItemMsg& chip = save.treasureChips.emplace_back();
            chip.set_id(41);
            chip.set_type(fragment(1));
            chip.set_count(1);
            int position = 2;
            for (const int type : test::partnerTypes()) {
                HeroMsg& hero = save.heroes.emplace_back();
                hero.set_id(100 + position);
                hero.set_type(type);
                hero.set_postion(position++);
                hero.set_level(level);
            }
        };
        ASSERT_NO_FATAL_FAILURE(start(who));
        ASSERT_NO_FATAL_FAILURE(openHub(FunctionPage::Loot));
        ASSERT_NE(hub()->tabPageAs<clsLootActivityPage>(kActivityLoot), nullptr);
    }

    clsSelectRivalPage* page() const {
        return dynamic_cast<clsSelectRivalPage*>(GetPageManager().getPage(kTagActivitySelectRivalPage));
    }

    // A tap on the grey second piece opens the page, which asks for its list without an await.
    void openTargets() {
        auto* piece = dynamic_cast<clsIconManager*>(bed.find(std::string(kPieces) + "pnl_icon2/2"));
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->getIcon()->picture(), nullptr);
        ASSERT_TRUE(engine::tapNode(*piece->getIcon()->picture()).reached);
        bed.advance(0.3);
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->fragmentType(), fragment(2));
        ASSERT_TRUE(server->expect("robListRequest"));
        const robListRequest asked = test::lastRequest<robListRequest>(*server, "robListRequest");
        EXPECT_EQ(asked.fragmenttype(), fragment(2));
        EXPECT_FALSE(g_eventResponse.isPending("robListResponse"));
    }

    // The server's answers delivered and the rows slid into place.
    void settleList() {
        deliver([this] { return page() != nullptr && !rows().empty(); });
        bed.advance(1.5);
    }

    // Hands the message to the dispatcher as the connection would.
    static void receive(const std::string& name, const google::protobuf::Message& body) {
        deliverServerFrame(name, body.SerializeAsString(), 0);
    }

    static google::protobuf::RepeatedPtrField<RobTargetEntry> listOf(std::vector<RobTargetEntry> targets) {
        google::protobuf::RepeatedPtrField<RobTargetEntry> list;
        for (RobTargetEntry& target : targets) {
            *list.Add() = std::move(target);
        }
        return list;
    }

    void receiveList(std::vector<RobTargetEntry> targets) {
        robListResponse list;
        *list.mutable_robtarget() = listOf(std::move(targets));
        receive("robListResponse", list);
        bed.advance(1.5);
    }

    // The rows from the top of the list down.
    std::vector<engine::Node*> rows() const {
        std::vector<engine::Node*> shown;
        if (engine::Node* list = bed.find(std::string(kPage) + "slv_list")) {
            for (const engine::NodePtr& row :
                 dynamic_cast<ui::ScrollView*>(list)->innerContainer().children()) {
                shown.push_back(row.get());
            }
        }
        std::ranges::sort(shown, [](const engine::Node* a, const engine::Node* b) {
            return a->position().y > b->position().y;
        });
        return shown;
    }

    std::string rowPath(std::size_t k) const {
        return std::string(kPage) + "slv_list/" + rows().at(k)->name();
    }

    // The chance label row k shows (0: none or more than one).
    int chanceOf(std::size_t k) const {
        int label = 0;
        for (int n = 1; n <= 4; ++n) {
            if (bed.isShown(rowPath(k) + "/img_wenzi_jilv" + std::to_string(n))) {
                label = label == 0 ? n : -1;
            }
        }
        return std::max(label, 0);
    }

    // Frames until the rob's battle scene runs.
    bool enterBattleScene() {
        for (int frame = 0; frame < 300; ++frame) {
            if (dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene()) != nullptr) {
                return true;
            }
            bed.advance(test::ClientBed::kFrameSeconds);
        }
        return false;
    }

    long count(const std::string& name) const {
        const std::vector<std::string> names =
            test::requestsSince(*server, 0, [](const loopback::Received& frame) { return frame.frame.name; });
        return std::ranges::count(names, name);
    }
};

TEST(RobChanceLabels, AKeepersLabelFollowsItsTreasuresSuccessRate) {
    const std::vector<std::pair<std::optional<int>, RobChanceLabel>> cases = {
        {10000, RobChanceLabel::High},  {5500, RobChanceLabel::High}, {5499, RobChanceLabel::Fair},
        {4000, RobChanceLabel::Fair},   {3999, RobChanceLabel::Low},  {2500, RobChanceLabel::Low},
        {2499, RobChanceLabel::Lowest}, {0, RobChanceLabel::Lowest},  {std::nullopt, RobChanceLabel::Fair},
    };
    for (const auto& [rate, label] : cases) {
        EXPECT_EQ(keeperChanceLabel(rate), label) << (rate ? std::to_string(*rate) : "no treasure row");
    }
}

TEST_F(SelectRivalTest, ListsTheServersTargetsTopToBottomWithPortraitsNamesLevelsAndChances) {
    const WalkingRandom random;
    ASSERT_NO_FATAL_FAILURE(startWith(12));
    ASSERT_NO_FATAL_FAILURE(openTargets());
    EXPECT_EQ(bed.text(std::string(kPage) + "lba_huoli"), "12/20");
    settleList();

    // Three keepers of the level's pool, at the player's level, their treasure's chance, each
    // with one of its own cards for a portrait; then two other players, always at the top chance.
    const std::vector<int> pool = {1003, 1005, 2000, 2001, 2002, 2003, 2004, 2005};
    ASSERT_EQ(rows().size(), 5U);
    std::set<int> listed;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::optional<std::string> name = bed.text(rowPath(k) + "/img_ditu/lbt_name");
        const auto row = std::ranges::find_if(pool, [&](int id) { return name == keeperName(id); });
        ASSERT_NE(row, pool.end()) << k << " " << name.value_or("no name");
        listed.insert(*row);
        EXPECT_EQ(bed.text(rowPath(k) + "/img_ditu/img_lv/lba_lv"), "30") << k;
        EXPECT_EQ(chanceOf(k), 3) << "success rate 5400, row " << k;
        EXPECT_THAT(keeperPortraits(*row), testing::Contains(bed.texture(rowPath(k) + "/img_icon"))) << k;
    }
    EXPECT_EQ(listed.size(), 3U);
    for (std::size_t k = 3; k < 5; ++k) {
        EXPECT_EQ(chanceOf(k), 4) << k;
        EXPECT_NE(bed.text(rowPath(k) + "/img_ditu/lbt_name"), "") << k;
    }

    // A list of a keeper, a player, an entry naming no one and a player of the other role: the
    // first at the top, the entry without a row, players always at the top chance.
    receiveList({keeper(1001), player(kRival, "对手<b>", 41, 1), RobTargetEntry(),
                 player(kRival + 1, "仙子", 17, 2)});
    ASSERT_EQ(rows().size(), 3U);
    EXPECT_EQ(bed.text(rowPath(0) + "/img_ditu/lbt_name"), keeperName(1001));
    EXPECT_EQ(bed.text(rowPath(1) + "/img_ditu/lbt_name"), "对手<b>");
    EXPECT_EQ(bed.text(rowPath(1) + "/img_ditu/img_lv/lba_lv"), "41");
    EXPECT_EQ(bed.texture(rowPath(1) + "/img_icon"), "res/Icons/zhujuenan1.png");
    EXPECT_EQ(bed.text(rowPath(2) + "/img_ditu/lbt_name"), "仙子");
    EXPECT_EQ(bed.texture(rowPath(2) + "/img_icon"), "res/Icons/zhujuenv1.png");
    EXPECT_EQ(chanceOf(1), 4);
    EXPECT_EQ(chanceOf(2), 4);
    EXPECT_LT(rows()[0]->position().y, bed.find(std::string(kPage) + "slv_list")->contentSize().height);

    // The other list asks again, awaited this time.
    tap(std::string(kPage) + "btn_change");
    EXPECT_EQ(count("robListRequest"), 2);
    settleList();
    EXPECT_TRUE(tipIds().empty());
}

TEST_F(SelectRivalTest, RobbingAPlayerUnderOwnProtectionAsksFirstAndAKeeperDoesNot) {
    ASSERT_NO_FATAL_FAILURE(startWith(12, 3600));
    ASSERT_NO_FATAL_FAILURE(openTargets());
    settleList();
    receiveList({player(kRival, "对手", 41, 1), keeper(1001)});

    tap(rowPath(0) + "/btn_qiangduo");
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, 400011);
    EXPECT_EQ(count("robRequest"), 0);
    ASSERT_TRUE(bed.cancelLastTip());
    bed.advance(0.3);
    EXPECT_EQ(count("robRequest"), 0) << "cancel robs no one";

    tap(rowPath(0) + "/btn_qiangduo");
    ASSERT_TRUE(bed.confirmLastTip());
    bed.advance(0.1);
    ASSERT_EQ(count("robRequest"), 1);
    const robRequest onPlayer = test::lastRequest<robRequest>(*server, "robRequest");
    EXPECT_EQ(onPlayer.keeperid(), 0);
    EXPECT_EQ(onPlayer.playerid(), kRival);
    // The server offered no such player: its refusal is shown and nothing starts.
    deliver([] { return !g_eventResponse.isPending("robResponse"); });
    EXPECT_EQ(tipIds().back(), 100007);
    EXPECT_EQ(dynamic_cast<clsBattlescene*>(engine::director().runningScene()), nullptr);

    bed.clearTips();
    tap(rowPath(1) + "/btn_qiangduo");
    EXPECT_TRUE(tipIds().empty()) << "a keeper needs no confirmation";
    ASSERT_EQ(count("robRequest"), 2);
    EXPECT_EQ(test::lastRequest<robRequest>(*server, "robRequest").keeperid(), 1001);
    EXPECT_EQ(test::lastRequest<robRequest>(*server, "robRequest").playerid(), 0);
}

TEST_F(SelectRivalTest, ARobWithoutTheVigourOpensTheVigourGateAndGoesOutOnlyAfterAPurchase) {
    ASSERT_NO_FATAL_FAILURE(startWith(1));
    ASSERT_NO_FATAL_FAILURE(openTargets());
    settleList();
    EXPECT_EQ(bed.text(std::string(kPage) + "lba_huoli"), "1/20");
    tap(rowPath(0) + "/btn_qiangduo");
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, 21031) << "the offer to buy vigour";
    EXPECT_EQ(count("robRequest"), 0);
    ASSERT_TRUE(bed.cancelLastTip());
    bed.advance(0.3);
    EXPECT_EQ(count("robRequest"), 0);
    EXPECT_EQ(count("buyVigourRequest"), 0);

    // Bought there, the vigour comes in the push and the same rob goes out.
    const std::int64_t gems = g_User.gem.value_or(0);
    tap(rowPath(0) + "/btn_qiangduo");
    ASSERT_TRUE(bed.confirmLastTip());
    bed.advance(0.1);
    EXPECT_EQ(count("buyVigourRequest"), 1);
    deliver([] { return g_User.vigour == 1 + VAR_BUY_VIGOUR_GAIN; });
    EXPECT_EQ(g_User.gem, gems - ch_getBuyVigourCost(0));
    EXPECT_EQ(count("robRequest"), 1);
}

// The server fights the keeper by the shared rules and takes the fragment; the client plays the
// same battle to the same end, shows the fragment won, and back over the hub the page closes.
TEST_F(SelectRivalTest, AKeeperRobIsWonWithItsCheckAndThePageClosesOnceTheFragmentIsHeld) {
    const WalkingRandom random;
    ASSERT_NO_FATAL_FAILURE(startWith(12));
    ASSERT_NO_FATAL_FAILURE(openTargets());
    settleList();
    tap(rowPath(0) + "/btn_qiangduo");
    ASSERT_EQ(count("robRequest"), 1);
    EXPECT_TRUE(g_eventResponse.isPending("robResponse"));
    const robRequest asked = test::lastRequest<robRequest>(*server, "robRequest");
    EXPECT_NE(asked.keeperid(), 0);

    deliver([] { return dynamic_cast<const clsPvKBattle*>(g_User.battle.get()) != nullptr; });
    ASSERT_TRUE(enterBattleScene());
    auto* scene = dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene());
    const auto* battle = dynamic_cast<const clsPvKBattle*>(g_User.battle.get());
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->keeper(), nullptr);
    EXPECT_EQ(battle->keeper()->id, asked.keeperid());
    ASSERT_TRUE(scene->resultInfo);
    EXPECT_EQ(scene->resultInfo->type, BattleType::PVP);
    ASSERT_EQ(scene->resultInfo->result, static_cast<int>(Enum_Result::Win)) << "the server's run";
    EXPECT_EQ(scene->resultInfo->fragmentType, fragment(2));
    EXPECT_EQ(g_User.vigour, 10) << "the record push's vigour";
    EXPECT_EQ(clsSelectRivalPage::getChipCount(fragment(2)), 1);

    // The client's own play of the seed ends as the server's check did.
    for (int second = 0; second < 300 && bed.find("kTagResultPage") == nullptr; ++second) {
        bed.advance(1);
    }
    ASSERT_TRUE(g_User.battle->isEnded());
    EXPECT_EQ(g_User.battle->result(), Enum_Result::Win);
    ASSERT_NE(bed.find("kTagResultPage"), nullptr);
    bed.advance(5);
    ASSERT_TRUE(bed.tap("kTagResultPage/pnl_root"));
    for (int frame = 0; frame < 600 && clsRodeoActionPage::running() == nullptr; ++frame) {
        bed.advance(test::ClientBed::kFrameSeconds);
    }
    ASSERT_NE(page(), nullptr) << "the page is still there on the hub's return";
    bed.advance(0.2);
    EXPECT_EQ(page(), nullptr) << "the fragment is held: the page closed itself";
    EXPECT_EQ(count("robListRequest"), 1) << "no list asked for a fragment held";
    EXPECT_TRUE(tipIds().empty());
}

// Under its own protection the player confirms and robs one of the server's other players: the
// battle is against their line-up, and the push ends the protection.
TEST_F(SelectRivalTest, APlayerRobAfterTheConfirmationFightsTheirLineUpAndEndsOwnProtection) {
    const WalkingRandom random;
    ASSERT_NO_FATAL_FAILURE(startWith(12, 3600));
    ASSERT_NO_FATAL_FAILURE(openTargets());
    settleList();
    ASSERT_EQ(rows().size(), 5U);
    tap(rowPath(3) + "/btn_qiangduo");
    ASSERT_TRUE(bed.confirmLastTip());
    bed.advance(0.1);
    ASSERT_EQ(count("robRequest"), 1);
    const robRequest asked = test::lastRequest<robRequest>(*server, "robRequest");
    EXPECT_EQ(asked.keeperid(), 0);
    ASSERT_NE(asked.playerid(), 0);

    deliver([] { return dynamic_cast<const clsPvPBattle*>(g_User.battle.get()) != nullptr; });
    ASSERT_TRUE(enterBattleScene());
    auto* scene = dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->resultInfo);
    EXPECT_EQ(scene->resultInfo->type, BattleType::PVP);
    EXPECT_EQ(g_User.battle->type(), BattleKindTag(std::string(kTypeRob)));
    EXPECT_EQ(g_User.avoidRobTime, 0);
    EXPECT_EQ(g_User.vigour, 10);
    const bool won = scene->resultInfo->result == static_cast<int>(Enum_Result::Win);
    EXPECT_EQ(scene->resultInfo->fragmentType.has_value(), won) << "a won player rob always takes it";
    for (int second = 0; second < 300 && !g_User.battle->isEnded(); ++second) {
        bed.advance(1);
    }
    ASSERT_TRUE(g_User.battle->isEnded());
    EXPECT_EQ(static_cast<int>(g_User.battle->result().value_or(Enum_Result::End)), scene->resultInfo->result)
        << "the client's play ends as the server's run";
}

// The server's check pushed while the rob's battle still plays leaves it playing to its end.
TEST_F(SelectRivalTest, ACheckThatArrivesMidFightLeavesTheBattlePlaying) {
    ASSERT_NO_FATAL_FAILURE(startWith(12));
    robResponse answer;
    answer.set_keeperid(1001);
    answer.set_randomseed(7);
    answer.mutable_resultinfo()->set_result(static_cast<int>(Enum_Result::Win));
    receive("robResponse", answer);
    ASSERT_TRUE(enterBattleScene());
    auto* scene = dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene());
    ASSERT_NE(scene, nullptr);
    for (int frame = 0; frame < 600 && !scene->isState(clsBattlescene::StateFighting); ++frame) {
        bed.advance(test::ClientBed::kFrameSeconds);
    }
    ASSERT_TRUE(scene->isState(clsBattlescene::StateFighting));
    robCheckResponse check;
    check.set_result(static_cast<int>(Enum_Result::Win));
    receive("robCheckResponse", check);
    for (int second = 0; second < 300 && !g_User.battle->isEnded(); ++second) {
        bed.advance(1);
    }
    EXPECT_TRUE(g_User.battle->isEnded()) << "the battle tick still runs";
}

TEST_F(SelectRivalTest, APageForAFragmentHeldClosesAtOnceAndALateListIsDropped) {
    ASSERT_NO_FATAL_FAILURE(startWith(12));
    openSelectRival(fragment(1));
    ASSERT_NE(page(), nullptr);
    bed.advance(0.2);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(count("robListRequest"), 0);

    // Closed before its answer came: the list opens nothing and changes nothing.
    ASSERT_NO_FATAL_FAILURE(openTargets());
    tap(std::string(kPage) + "btn_return");
    EXPECT_EQ(page(), nullptr);
    (void)test::deliverUntil(*server, [] { return false; });
    receiveList({keeper(1001)});
    bed.advance(1);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(bed.find("kTagActivitySelectRivalPage"), nullptr);
    EXPECT_TRUE(tipIds().empty());
}

// A player rob's answer that carries keeperID 0 fights the player's line-up; a keeper named with
// a non-zero id wins over a player id beside it.
TEST_F(SelectRivalTest, ARobAnswerNamesAKeeperOnlyWithANonZeroId) {
    ASSERT_NO_FATAL_FAILURE(startWith(12));
    robResponse answer;
    answer.set_errorid(0);
    answer.set_keeperid(0);
    answer.set_playerid(kRival);
    answer.set_randomseed(7);
    LineupEntryMsg& fighter = *answer.add_lineup();
    fighter.set_pos(1);
    fighter.set_type(test::partnerTypes()[0]);
    fighter.set_hp(5000);
    fighter.set_atk(300);
    answer.mutable_resultinfo()->set_result(static_cast<int>(Enum_Result::Lost));
    receive("robResponse", answer);
    ASSERT_TRUE(enterBattleScene());
    EXPECT_NE(dynamic_cast<const clsPvPBattle*>(g_User.battle.get()), nullptr);
    EXPECT_EQ(g_User.battle->type(), BattleKindTag(std::string(kTypeRob)));
}

TEST_F(SelectRivalTest, ARobAnswerWithBothIdsFightsTheKeeper) {
    ASSERT_NO_FATAL_FAILURE(startWith(12));
    robResponse answer;
    answer.set_keeperid(1001);
    answer.set_playerid(kRival);
    answer.set_randomseed(7);
    receive("robResponse", answer);
    ASSERT_TRUE(enterBattleScene());
    ASSERT_NE(dynamic_cast<const clsPvKBattle*>(g_User.battle.get()), nullptr);
}

} // namespace

namespace {

// The rob targets over the robbing tab, drawn offscreen against their reference image. After a
// deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the image.
TEST_F(SelectRivalTest, TheRobTargetsOverTheRobbingTab) {
    const WalkingRandom random;
    ASSERT_NO_FATAL_FAILURE(startWith(12));
    ASSERT_NO_FATAL_FAILURE(openTargets());
    settleList();
    // The marquee's line scrolls on the frames the login took, which vary from run to run.
    if (clsMainScene* main = GetMainScene()) {
        if (engine::Node* line = main->marqueeBar().childByTag(clsMainScene::kMarqueeTextTag)) {
            line->setVisible(false);
        }
    }
    test::expectScreenLikeReference(bed, "rob_targets.png", "rob_targets-");
}

} // namespace
