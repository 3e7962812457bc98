// The training tab against the loopback server: the pending cycle of a training (refused,
// no level, several levels), what each pill button sends, and the ways back to idle when
// no animation will ever end the wait.

#include "client/pages/heroAction/TrainPage.h"

#include "HeroActionFixture.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/user/ClientUser.h"

#include <algorithm>

#include <heroinfo.pb.h>

namespace {

using test::HeroActionTest;

class TrainPageTest : public HeroActionTest {
protected:
    // Counts over the whole audio log, so a test must clear the log first if only its own training
    // is to count.
    int levelUpSounds() const {
        return static_cast<int>(std::ranges::count_if(bed.audioCalls(), [](const std::string& call) {
            return call.find("eft_train_up") != std::string::npos;
        }));
    }
    // Steps virtual time until the tab takes input again, 20 s at most.
    void untilIdle() {
        // Running out of time is not a failure here: the loop just ends after 20 virtual seconds.
        // Callers therefore check isTouchTrain() again afterwards. If the tab is idle already, no
        // time passes at all.
        for (double waited = 0; !train().isTouchTrain() && waited < 20; waited += 0.05) {
            bed.advance(0.05);
        }
    }
};

// One bar fill is expected for each level passed, so a partner going from level 1 to 6 needs 5
// fills and 5 sounds. Staying at level 20 needs none, yet the tab is still pending for a while
// after the answer.
struct Cycle {
    const char* what;
    int level;
    int fills;
    int levelAfter;
    std::vector<TipId> tips;
};

TEST_F(TrainPageTest, ATrainingIsPendingUntilItsLastFillOrItsError) {
    const Cycle cycles[] = {
        {"refused: the partner stands at the player's level", 30, 0, 30, {20501}},
        {"no level passed", 20, 0, 20, {}},
        {"one pill passes five levels", 1, 5, 6, {}},
    };
    for (const Cycle& cycle : cycles) {
        SCOPED_TRACE(cycle.what);
        start({.levelA = cycle.level});
        bed.clearAudio();
        tap(kTrain + "btn_xiulian1");
        EXPECT_FALSE(train().isTouchTrain());
        // Calls the switch directly, without a button, to show that the screen itself refuses it
        // while a request is out. The tab button is tried later, during the fills.
        screen().showAction(kHeroActionEvolve, nullptr);
        EXPECT_EQ(screen().kCurrentActionType(), kHeroActionTrain) << "switched while the request was out";
        deliverAnswer("practiceHeroResponse");
        // The time is taken at the answer, so the wait for the server does not count towards the
        // minimum length of the fills.
        const double answered = bed.now();
        if (!cycle.tips.empty()) {
            EXPECT_TRUE(train().isTouchTrain()) << "an error left the tab pending";
        } else {
            EXPECT_FALSE(train().isTouchTrain());
            tapTab("btn_jinjie");
            EXPECT_EQ(screen().kCurrentActionType(), kHeroActionTrain) << "switched during the fills";
        }
        untilIdle();
        EXPECT_TRUE(train().isTouchTrain());
        EXPECT_EQ(levelUpSounds(), cycle.fills);
        // Only a lower bound: five fills must take at least 5 * kFillSeconds, and steps of 0.05 s
        // may overshoot the end a little.
        EXPECT_GE(bed.now() - answered, cycle.fills * clsTrainPage::kFillSeconds);
        EXPECT_EQ(tipIds(), cycle.tips);
        EXPECT_EQ(bed.text(kTrain + "pnl_shuxing/lba_dengji"), std::to_string(cycle.levelAfter));
        EXPECT_EQ(train().currentLevel(), cycle.levelAfter);
        EXPECT_EQ(sent(), std::vector<std::string>{"practiceHero 12 51"});
        // The same tap that was refused while pending must work now, which proves that the lock
        // was released along with the input.
        tapTab("btn_jinjie");
        EXPECT_EQ(screen().kCurrentActionType(), kHeroActionEvolve);
    }
}

struct Press {
    const char* what;
    std::string button;
    InstanceId partner;
    std::vector<std::string> sent;
    std::vector<TipId> tips;
};

// In a sent line the first number is the partner and the second the pill stack: 51 is the only
// stack held, and automatic training sends 0 in its place. A partner of 0 opens the tab with none,
// and then tip 20108 comes before any request.
TEST_F(TrainPageTest, EachButtonSendsItsPillsAndAnEmptySlotSendsNothing) {
    const Press presses[] = {
        {"the held pill", "btn_xiulian1", kA, {"practiceHero 12 51"}, {}},
        {"a pill not held", "btn_xiulian2", kA, {}, {20402}},
        {"the dearest pill, not held", "btn_xiulian4", kA, {}, {20402}},
        {"automatic training", "btn_zidong", kA, {"practiceHero 12 0"}, {}},
        {"a pill with no partner", "btn_xiulian1", 0, {}, {20108}},
        {"automatic training with no partner", "btn_zidong", 0, {}, {20108}},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.what);
        start({.levelA = 10}, kHeroActionTrain, press.partner);
        tap(kTrain + press.button);
        // Only a request makes the tab pending. A press that sends nothing must leave it taking
        // input, since no answer would come to release it.
        EXPECT_EQ(train().isTouchTrain(), press.sent.empty());
        EXPECT_EQ(sent(), press.sent);
        EXPECT_EQ(tipIds(), press.tips);
    }
}

TEST_F(TrainPageTest, TheTabComesBackWhenNoAnimationWillEverEndTheWait) {
    // The server never answers: the tab's own wait gives it back.
    start({.levelA = 10});
    server->silent(true);
    tap(kTrain + "btn_xiulian1");
    // Stops one second short of the limit and then adds that second, so the test catches a wait
    // that ends too early as well as one that ends too late.
    bed.advance(clsTrainPage::kAnswerWaitSeconds - 1);
    EXPECT_FALSE(train().isTouchTrain());
    bed.advance(1);
    EXPECT_TRUE(train().isTouchTrain());

    // The success answer comes for a partner the record no longer holds.
    start({.levelA = 10});
    server->silent(true);
    tap(kTrain + "btn_xiulian1");
    // The partner leaves the record while the request is out, so the success answer finds nobody
    // to animate. The answer is handed straight to the packet handler because the server is
    // silent, and the tab must be idle at once, with no time advanced.
    pushHeroes([](HeroBagMsg& bag) { bag.add_delete_(kA); });
    practiceHeroResponse answer;
    answer.set_errorid(0);
    ASSERT_EQ(spt_OnPacketHandler("practiceHeroResponse", answer.SerializeAsString()), 0);
    EXPECT_TRUE(train().isTouchTrain());
}

TEST_F(TrainPageTest, WithoutALevelPassedTheLevelLabelFollowsTheRecord) {
    start({.levelA = 20});
    server->silent(true);
    tap(kTrain + "btn_xiulian1");
    // The push lowers the partner from level 20 to 3 before the success answer. No level is passed
    // upwards, so no fill would rewrite the label; it has to be set from the record.
    pushHeroes([](HeroBagMsg& bag) { test::addHero(bag, kA, g_User.heros.at(kA).type, 2, 3); });
    practiceHeroResponse answer;
    answer.set_errorid(0);
    ASSERT_EQ(spt_OnPacketHandler("practiceHeroResponse", answer.SerializeAsString()), 0);
    untilIdle();
    EXPECT_EQ(bed.text(kTrain + "pnl_shuxing/lba_dengji"), "3");
}

TEST_F(TrainPageTest, TheTopLevelShowsAFullBarAndNoExpStillNeeded) {
    // Experience of 5 would give a nearly empty bar at a lower level; at 100 the bar must read
    // full regardless.
    start({.levelA = 100, .expA = 5});
    EXPECT_EQ(train().percent(), 100);
    EXPECT_FALSE(bed.isShown(kTrain + "pnl_shuxing/lba_needExp"));
    // Puts the tab into the pending state by hand and runs update() without a request, to show
    // that a partner who cannot rise further still brings the tab back to idle.
    train().setTouchTrain(false);
    train().update();
    untilIdle();
    EXPECT_TRUE(train().isTouchTrain());
    EXPECT_EQ(bed.text(kTrain + "pnl_shuxing/lba_dengji"), "100");
    EXPECT_FALSE(bed.isShown(kTrain + "pnl_shuxing/lba_needExp"));
}

TEST_F(TrainPageTest, TheArrowsWalkTheTeamWithoutWrapping) {
    start({.levelA = 10});
    const auto shown = [this] {
        // heroID() is optional; 0 stands for no partner in the comparisons below.
        return train().heroID().value_or(0);
    };
    // kA is the first stop although the lead is in the team too, so the left arrow must not reach
    // the lead. kB is the last, and a further step right stays there.
    tap(kTrain + "btn_left");
    EXPECT_EQ(shown(), kA);
    tap(kTrain + "btn_right");
    EXPECT_EQ(shown(), kB);
    tap(kTrain + "btn_right");
    EXPECT_EQ(shown(), kB);
    EXPECT_EQ(screen().getData()->id, kA) << "the arrows changed the shared partner";
}

} // namespace
