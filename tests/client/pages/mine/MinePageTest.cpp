// The competitive hub's mine tabs against the loopback game server, opened through the
// program's own registrations: the rates, caps and time left of the server's period, the
// speed-up with its price and the speeding-up sign, collecting an ended period, a mine without a
// period's end, the raid targets with their share, a raid played and its report, the refresh,
// and the mine's reference image.

#include "client/pages/mine/MinePage.h"

#include "CH/ch_activity/Mine.h"
#include "RodeoFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/campaign/pvpReport/PvpReportPage.h"
#include "client/pages/mine/MineRobPage.h"
#include "client/scene/battle/Battlescene.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "support/client/ScreenReference.h"
#include "tools/gameServer/OtherPlayers.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using test::RodeoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kMine = "kTagRodeoActionPage/pnl_root/703/pnl_root/";
constexpr const char* kRob = "kTagRodeoActionPage/pnl_root/707/pnl_root/";

std::string mine(const std::string& widget) {
    return kMine + widget;
}
std::string rob(const std::string& widget) {
    return kRob + widget;
}

class MineTest : public RodeoTest {
protected:
    // A player at that level and VIP level with the mine tab open.
    void openMine(int level, int vip, std::int64_t gem = 1000,
                  std::function<void(loopback::PlayerSave&)> fill = {}) {
        ASSERT_NO_FATAL_FAILURE(start({.level = level, .vip = vip, .gem = gem, .fill = std::move(fill)}));
        ASSERT_NO_FATAL_FAILURE(openHub(FunctionPage::Mine));
        ASSERT_NE(minePage(), nullptr);
    }
    clsMinePage* minePage() const {
        return hub() != nullptr ? hub()->tabPageAs<clsMinePage>(kActivityMine) : nullptr;
    }
    std::string text(const std::string& path) const { return bed.text(path).value_or("<none>"); }
    // The reward pop-ups over the running scene.
    static int awardWindows() {
        engine::Scene* scene = engine::director().runningScene();
        return scene == nullptr ? 0
                                : static_cast<int>(std::ranges::count_if(
                                      scene->children(), [](const engine::NodePtr& child) {
                                          return child->localZOrder() == kAwardZOrder;
                                      }));
    }
    // The production effects shown: the sped-up one (20012), then the normal one (20014).
    std::pair<bool, bool> effectsShown() const {
        const engine::Node* holder = bed.find(mine("pnl_effect"));
        if (holder == nullptr || holder->children().size() != 2) {
            ADD_FAILURE() << "the two production effects";
            return {};
        }
        return {holder->children()[0]->isVisible(), holder->children()[1]->isVisible()};
    }
};

TEST_F(MineTest, TheMineShowsTheServersPeriodAndSpeedsUpForItsPrice) {
    ASSERT_NO_FATAL_FAILURE(openMine(40, 2));
    const MineGain rate = ch_getMineGain(40, 2);
    ASSERT_EQ(rate.gold, 3400);
    ASSERT_EQ(rate.rock, 22);
    EXPECT_EQ(text(mine("pnl_xinxi/lba_sudu_yinliang")), "3400");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_sudu_lingyu")), "22");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_cucun_yinliang")), "0/81600");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_cucun_lingyu")), "0/528");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_vipzengchan")), "20;");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_time")), "03:00:00");
    EXPECT_TRUE(bed.isShown(mine("pnl_jiasu/btn_jiasu")));
    EXPECT_FALSE(bed.isShown(mine("pnl_lingqu")));
    EXPECT_EQ(text(mine("pnl_jiasu/lba_yuanbao")), "30");
    bed.advance(1);
    EXPECT_EQ(effectsShown(), std::pair(false, true)) << "the normal production";

    // Half an hour on: 9000 s left cost 25 gems, sent on confirm.
    passTime(1800);
    bed.advance(1);
    EXPECT_EQ(text(mine("pnl_xinxi/lba_time")), "02:30:00");
    tap(mine("pnl_jiasu/btn_jiasu"));
    ASSERT_THAT(tipIds(), ElementsAre(400017));
    EXPECT_EQ(text(mine("pnl_jiasu/lba_yuanbao")), "25");
    EXPECT_THAT(sent(), IsEmpty());
    ASSERT_TRUE(bed.confirmLastTip());
    deliver([] { return g_User.mineSpeed == VAR_MINE_SPEED; });
    EXPECT_THAT(sent(), ElementsAre("mineSpeedRequest"));
    EXPECT_EQ(g_User.gem, 1000 - 25);

    // The rates show six times over, the caps stay, the stored output is the server's.
    bed.advance(1);
    EXPECT_EQ(text(mine("pnl_xinxi/lba_sudu_yinliang")), "20400");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_sudu_lingyu")), "132");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_cucun_yinliang")), "10200/81600");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_cucun_lingyu")), "66/528");
    EXPECT_FALSE(bed.isShown(mine("pnl_jiasu/btn_jiasu")));
    EXPECT_FALSE(bed.isShown(mine("pnl_jiasu/lba_yuanbao")));
    EXPECT_TRUE(bed.isShown(mine("pnl_jiasu/img_jiasuzhong")));
    EXPECT_EQ(effectsShown(), std::pair(true, false)) << "the sped-up production";

    // A full store produces no more: neither effect, though the period runs.
    pushPlayer([](PlayerInfoMsg& info) { info.mutable_mineinfo()->set_rockoutput(528); });
    bed.advance(1.1);
    EXPECT_EQ(effectsShown(), std::pair(false, false));
}

// A defence the player has not seen lights the report button; the reports seen put it out.
TEST_F(MineTest, TheReportButtonShowsTheMineRobbingReportsWithTheirDot) {
    ASSERT_NO_FATAL_FAILURE(openMine(30, 0));
    const std::string reports = mine("btn_zhanbao");
    EXPECT_EQ(bed.childWithTag(reports, kRemindImgTag), nullptr);
    pushPlayer([](PlayerInfoMsg& info) {
        BattleReportMsg& report = *info.mutable_minerobrecord()->add_items();
        report.set_date(static_cast<std::int64_t>(kCalendarStart) - 60);
        report.set_targetid(10001);
        report.set_seed(7);
        report.set_goldgain(900);
    });
    EXPECT_NE(bed.childWithTag(reports, kRemindImgTag), nullptr) << "an unseen report";
    tap(reports);
    bed.advance(1);
    auto* popup = dynamic_cast<clsPvpReportPage*>(GetPageManager().getPage(kTagPvpReportPage));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->kind(), ReportKind::MineRob);
    EXPECT_EQ(bed.childWithTag(reports, kRemindImgTag), nullptr) << "seen";
}

// The collect answer that comes once the hub has closed: no pop-ups, the await still ends.
TEST_F(MineTest, ACollectAnswerWithTheHubClosedEndsItsAwaitOnly) {
    ASSERT_NO_FATAL_FAILURE(openMine(30, 0));
    passTime(VAR_MINE_GAIN_TIME);
    bed.advance(1);
    tap(mine("pnl_lingqu/btn_lingqu"));
    ASSERT_TRUE(g_eventResponse.isPending("mineGainResponse"));
    hub()->destroy();
    bed.advance(0.1);
    deliver([] { return !g_eventResponse.isPending("mineGainResponse"); });
    bed.advance(1);
    EXPECT_EQ(awardWindows(), 0);
    EXPECT_EQ(g_User.mineInfo->goldOutput, 0) << "collected all the same";
}

TEST_F(MineTest, AnEndedPeriodIsCollectedAndTheNextBegins) {
    ASSERT_NO_FATAL_FAILURE(openMine(30, 0));
    const std::int64_t gold = g_User.gold.value_or(0);
    EXPECT_FALSE(bed.isShown(mine("pnl_lingqu")));
    passTime(VAR_MINE_GAIN_TIME);
    bed.advance(1);
    EXPECT_EQ(text(mine("pnl_xinxi/lba_time")), "00:00:00");
    EXPECT_TRUE(bed.isShown(mine("pnl_lingqu")));
    EXPECT_FALSE(bed.isShown(mine("pnl_jiasu")));

    tap(mine("pnl_lingqu/btn_lingqu"));
    const std::int64_t made = 18 * ch_getMineGain(30, 0).gold;
    deliver([&] { return g_User.gold == gold + made; });
    EXPECT_THAT(tipIds(), IsEmpty());
    bed.advance(0.8);
    EXPECT_EQ(awardWindows(), 2) << "silver, then jade";
    bed.advance(1);
    EXPECT_EQ(text(mine("pnl_xinxi/lba_cucun_yinliang")), "0/54000");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_time")), "03:00:00");
    EXPECT_TRUE(bed.isShown(mine("pnl_jiasu")));
    EXPECT_EQ(bed.childWithTag(tab("btn_lingmai"), kRemindImgTag), nullptr);
}

// A mine whose record has no period's end (the mine not open yet) offers no speed-up: no price,
// no tip, nothing sent; the layout's panels stay as they are.
TEST_F(MineTest, WithoutAnEndDateTheSpeedUpShowsNoCostAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(start({.level = 20}));
    ASSERT_NO_FATAL_FAILURE(openHub());
    hub()->showAction(kActivityMine);
    bed.advance(1.5);
    ASSERT_NE(minePage(), nullptr);
    ASSERT_FALSE(g_User.mineInfo && g_User.mineInfo->endDate);
    EXPECT_FALSE(clsMinePage::speedCost());
    const std::size_t before = sent().size();
    tap(mine("pnl_jiasu/btn_jiasu"));
    bed.advance(1);
    EXPECT_THAT(tipIds(), IsEmpty());
    EXPECT_EQ(sent().size(), before);
    EXPECT_EQ(text(mine("pnl_jiasu/lba_yuanbao")), "0");
    EXPECT_EQ(text(mine("pnl_xinxi/lba_time")), "00:00:00");
}

// Three players with a mine, each leading one partner at level 1.
void weakMineOwners(loopback::PlayerSave& save) {
    std::vector<loopback::OtherPlayer> owners;
    for (const std::int64_t id : {30001, 30002, 30003}) {
        loopback::OtherPlayer& owner = owners.emplace_back();
        owner.playerID = id;
        owner.name = "矿主" + std::to_string(id - 30000);
        owner.level = 35;
        owner.arenaRank = static_cast<int>(id - 30000);
        HeroMsg& partner = owner.lineup.emplace_back();
        partner.set_id(1);
        partner.set_type(10100);
        partner.set_level(1);
        partner.set_postion(1);
    }
    save.otherPlayers = std::move(owners);
}

TEST_F(MineTest, ARaidOnAListedMineIsPlayedAndReported) {
    ASSERT_NO_FATAL_FAILURE(openMine(90, 0, 1000, weakMineOwners));
    tap(mine("btn_zhanbao"));
    EXPECT_THAT(tipIds(), ElementsAre(400019));
    bed.clearTips();
    tap(mine("btn_lueduo"));
    bed.advance(1);
    ASSERT_EQ(shownTab(), kTagActivityMineRobPage);

    ASSERT_TRUE(g_User.mineTargetList);
    ASSERT_EQ(g_User.mineTargetList->size(), 3U);
    const MineTargetMsg target = g_User.mineTargetList->front();
    EXPECT_EQ(text(rob("pnl_content/pnl_player01/lbt_name")), target.name());
    EXPECT_EQ(text(rob("pnl_content/pnl_player01/lba_dengji")), std::to_string(target.level()));
    EXPECT_EQ(text(rob("pnl_content/pnl_player01/lba_yinliang")),
              std::to_string(ch_getMineRobGain(target.goldoutput())));
    EXPECT_EQ(text(rob("pnl_content/pnl_player01/lba_lingyu")),
              std::to_string(ch_getMineRobGain(target.rockoutput())));
    EXPECT_EQ(text(rob("pnl_cishu/lba_cishu")), "5/5");
    EXPECT_FALSE(bed.isShown(rob("pnl_cishu/lba_time")));
    EXPECT_FALSE(bed.isShown(rob("pnl_cishu/img_wenzi_shijian")));
    EXPECT_EQ(text(rob("pnl_content/lba_time")), "01:00:00");

    const std::int64_t gold = g_User.gold.value_or(0);
    tap(rob("pnl_content/pnl_player01/btn_lueduo"));
    ASSERT_TRUE(
        stepUntil([] { return dynamic_cast<clsBattlescenePVP*>(engine::director().runningScene()); }));
    auto* scene = dynamic_cast<clsBattlescene*>(engine::director().runningScene());
    ASSERT_TRUE(stepUntil([this] { return bed.find("kTagResultPage") != nullptr; }, 200));
    ASSERT_TRUE(scene->resultInfo);
    EXPECT_EQ(scene->resultInfo->type, BattleType::PVM);
    EXPECT_EQ(scene->resultInfo->result, static_cast<int>(Enum_Result::Win))
        << "level 90 over one level-1 partner";
    EXPECT_EQ(scene->resultInfo->goldGain, ch_getMineRobGain(target.goldoutput()));
    ASSERT_NO_FATAL_FAILURE(leaveForHub(4, 2));

    // Back on the raid page with the server's new counts.
    ASSERT_TRUE(stepUntil([this] { return text(rob("pnl_cishu/lba_cishu")) == "4/5"; }));
    bed.advance(1.1);
    EXPECT_EQ(shownTab(), kTagActivityMineRobPage);
    EXPECT_EQ(g_User.gold, gold + ch_getMineRobGain(target.goldoutput()));
    EXPECT_TRUE(bed.isShown(rob("pnl_cishu/lba_time")));
    EXPECT_EQ(
        text(rob("pnl_content/pnl_player01/lba_yinliang")),
        std::to_string(ch_getMineRobGain(target.goldoutput() - ch_getMineRobGain(target.goldoutput()))));

    // The report through the existing report pages.
    tap(rob("btn_lingmai"));
    bed.advance(1);
    ASSERT_EQ(shownTab(), kTagActivityMinePage);
    tap(mine("btn_zhanbao"));
    bed.advance(1);
    EXPECT_THAT(tipIds(), IsEmpty());
    EXPECT_NE(dynamic_cast<clsPvpReportPage*>(GetPageManager().getPage(kTagPvpReportPage)), nullptr);
}

TEST_F(MineTest, TwoTargetsHideTheThirdPanelAndTheRefreshPaysGems) {
    ASSERT_NO_FATAL_FAILURE(openMine(40, 0, 1000, [](loopback::PlayerSave& save) {
        const auto& defaults = loopback::defaultOtherPlayers();
        save.otherPlayers = std::vector<loopback::OtherPlayer>{defaults[0], defaults[1], defaults[4]};
    }));
    tap(mine("btn_lueduo"));
    bed.advance(1);
    ASSERT_EQ(shownTab(), kTagActivityMineRobPage);
    EXPECT_TRUE(bed.isShown(rob("pnl_content/pnl_player02")));
    EXPECT_FALSE(bed.isShown(rob("pnl_content/pnl_player03")));
    ASSERT_NE(hub()->tabPageAs<clsMineRobPage>(kActivityMineRob), nullptr);
    // The hidden panel's button does nothing.
    engine::Node* third = bed.find(rob("pnl_content/pnl_player03"));
    ASSERT_NE(third, nullptr);
    third->setVisible(true);
    tap(rob("pnl_content/pnl_player03/btn_lueduo"));
    EXPECT_THAT(sent(), IsEmpty());

    tap(rob("pnl_content/btn_shuaxin"));
    ASSERT_THAT(tipIds(), ElementsAre(400021));
    ASSERT_TRUE(bed.confirmLastTip());
    deliver([] { return g_User.gem == 1000 - VAR_MINE_ROB_REFRESH_COST; });
    EXPECT_THAT(sent(), ElementsAre("refreshMineRobRequest"));
}

// The mine half an hour into its period, with the price of the rest, drawn offscreen against its reference
// image. After a deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the image.
TEST_F(MineTest, TheMineWithItsRatesAndStore) {
    host::setTimeZone("CST-8");
    ASSERT_NO_FATAL_FAILURE(openMine(40, 2));
    passTime(1800);
    // What the server's record holds after three intervals.
    pushPlayer([](PlayerInfoMsg& info) {
        info.mutable_mineinfo()->set_goldoutput(3 * 3400);
        info.mutable_mineinfo()->set_rockoutput(3 * 22);
    });
    bed.advance(3);
    if (clsMainScene* main = GetMainScene()) {
        if (engine::Node* line = main->marqueeBar().childByTag(clsMainScene::kMarqueeTextTag)) {
            line->setVisible(false);
        }
    }
    test::expectScreenLikeReference(bed, "mine_page.png", "mine-");
}

} // namespace

namespace {

// The mine-rob page with three targets and a raid's clock running, drawn offscreen against its
// reference image.
TEST_F(MineTest, TheMineRobPageWithItsTargets) {
    host::setTimeZone("CST-8");
    ASSERT_NO_FATAL_FAILURE(openMine(40, 0, 1000, weakMineOwners));
    tap(mine("btn_lueduo"));
    bed.advance(3);
    ASSERT_EQ(shownTab(), kTagActivityMineRobPage);
    if (clsMainScene* main = GetMainScene()) {
        if (engine::Node* line = main->marqueeBar().childByTag(clsMainScene::kMarqueeTextTag)) {
            line->setVisible(false);
        }
    }
    test::expectScreenLikeReference(bed, "mine_rob_page.png", "mine-rob-");
}

} // namespace
