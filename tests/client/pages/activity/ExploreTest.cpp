// Exploring against the loopback server, from the hub's building and the page's sweep: the
// screen locked for the explore animation, the paired awards, the dialogue lines, the counts
// and the clock; the line drawn only from rows the table holds, the lock's release when the
// animation never ends, and the page closable with the count full and the clock at zero.

#include "ActivityFixture.h"
#include "CH/services/RuleServices.h"
#include "HubPicture.h"
#include "client/SendMsg.h"
#include "client/pages/explore/ExploreLines.h"
#include "client/pages/explore/ExplorePage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Armature.h"
#include "platform/engine/Scene.h"
#include "platform/host/files/FileUtils.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>
#include <deque>
#include <map>

#include <activity.pb.h>

namespace {

using test::ActivityTest;

const std::string kBuilding = "kTagMainScene/pnl_root/pnl_world/pnl_orgin/img_world/btn_xunxian";
const std::string kBoard = "kTagExplorePage/pnl_root/img_ditu/";
// The explore draw table's total weight: each award is one roll of 1 to it.
constexpr int kAwardRoll = 10779;
constexpr int kGoldRoll = 4000;  // the first entry: gold 250 + 10 * (the level draw)
constexpr int kPillRoll = 10000; // item 5103
constexpr int kLines = 20;       // exploration lines 800010 to 800029

// Scripted draws by range (the server's and the client's share the generator): each range's
// answers in turn, then its low end.
class Draws {
public:
    Draws() {
        previous_ = setRuleRandomSource([this](int lo, int hi) {
            std::deque<int>& queued = answers_[hi];
            if (queued.empty()) {
                return lo;
            }
            const int next = queued.front();
            queued.pop_front();
            return next;
        });
    }
    ~Draws() { setRuleRandomSource(std::move(previous_)); }
    Draws(const Draws&) = delete;
    Draws& operator=(const Draws&) = delete;

    void queue(int hi, std::initializer_list<int> answers) {
        answers_[hi].insert(answers_[hi].end(), answers);
    }

private:
    std::map<int, std::deque<int>> answers_;
    RuleRandomSource previous_;
};

class ExploreTest : public ActivityTest {
protected:
    // A player at level 12 with that many counts (none: a new player's full count), the VIP
    // level and the clock's end that many seconds from now.
    void startWith(std::optional<int> count, int vip = 0, std::int64_t clockIn = 0) {
        ASSERT_NO_FATAL_FAILURE(start(12, [&](loopback::PlayerSave& save) {
            if (count) {
                save.playerinfo->set_explorecount(*count);
                save.playerinfo->set_explorecd(static_cast<std::int64_t>(kCalendarStart) + clockIn);
            }
            save.playerinfo->set_vip(vip);
        }));
    }
    bool pageShown() const { return bed.find("kTagExplorePage") != nullptr; }
    std::string board(const std::string& path) const { return bed.text(kBoard + path).value_or("<none>"); }
    std::size_t iconsIn(int slot) const {
        const engine::Node* node = bed.find(kBoard + "pnl_icon" + std::to_string(slot));
        return node != nullptr ? node->children().size() : 0;
    }
    // The scene's touch-swallowing lock of the animation (the only child at z 100).
    bool locked() const {
        for (const engine::NodePtr& child : bed.scene()->children()) {
            if (child->localZOrder() == 100) {
                return true;
            }
        }
        return false;
    }
    // The explore requests since start(), by their isSweep.
    std::vector<bool> sweeps() {
        std::vector<bool> found;
        (void)test::requestsSince(*server, 0, [&found](const loopback::Received& received) {
            exploreRequest request;
            if (received.frame.name == "exploreRequest" && request.ParseFromString(received.frame.body)) {
                found.push_back(request.issweep());
            }
            return received.frame.name;
        });
        return found;
    }
    void answered() {
        ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending("exploreResponse"); }));
    }
    // An answer of the test's own, as the connection hands one over.
    static void deliverAnswer(const exploreResponse& answer) {
        deliverServerFrame("exploreResponse", answer.SerializeAsString(), 0);
    }
};

TEST_F(ExploreTest, TheHubWithNoCountLeftShowsTheLeadsLineAtOnceAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(startWith(0, 0, 300));
    ASSERT_NO_FATAL_FAILURE(tap(kBuilding));
    ASSERT_TRUE(pageShown()) << "no animation: the page is there at once";
    EXPECT_FALSE(locked());
    EXPECT_EQ(sent(), std::vector<std::string>{});
    EXPECT_EQ(board("lbt_name"), "player:");
    EXPECT_EQ(bed.texture(kBoard + "img_card"), "res/Cards/zhujuenv1.png") << "the female lead (role not 1)";
    EXPECT_EQ(iconsIn(1) + iconsIn(2), 0U);
    EXPECT_EQ(board("lbt_cishu"), "0/24");
    EXPECT_EQ(board("lbt_shijian"), "05:00");
    bed.advance(1);
    EXPECT_TRUE(bed.isShown(kBoard + "lbt_wenzi")) << "the text shows after the board's effect";
}

TEST_F(ExploreTest, ExploringOnceFromTheHubLocksTheScreenForTheAnimationThenShowsThePair) {
    ASSERT_NO_FATAL_FAILURE(startWith(std::nullopt));
    Draws draws;
    draws.queue(kAwardRoll, {kGoldRoll, kPillRoll});
    const std::int64_t gold = g_User.gold.value_or(0);
    ASSERT_NO_FATAL_FAILURE(tap(kBuilding));
    EXPECT_EQ(sweeps(), std::vector<bool>{false});
    ASSERT_NO_FATAL_FAILURE(answered());
    EXPECT_TRUE(locked()) << "nothing can be touched during the animation";
    EXPECT_FALSE(pageShown());
    bed.advance(1.3);
    ASSERT_TRUE(pageShown()) << "the armature's movement has ended";
    EXPECT_FALSE(locked());
    bed.advance(1);
    EXPECT_EQ(g_User.gold, gold + 260);
    EXPECT_EQ(g_User.getItemCount(5103), 1);
    EXPECT_EQ(iconsIn(1), 1U);
    EXPECT_EQ(iconsIn(2), 1U);
    EXPECT_EQ(board("lbt_name"), "金影真人:") << "the first exploration line's speaker";
    EXPECT_EQ(bed.texture(kBoard + "img_card"), "res/Cards/hero0.png");
    EXPECT_EQ(board("lbt_cishu"), "23/24");
    EXPECT_EQ(board("lbt_shijian"), "10:00");
    passTime(61);
    bed.advance(1);
    EXPECT_EQ(board("lbt_shijian"), "08:59");
    EXPECT_EQ(g_User.exploreCount, 23);
}

TEST_F(ExploreTest, ASweepShowsEachExplorationInTurnWithAFreshLineCountingDownToNone) {
    ASSERT_NO_FATAL_FAILURE(startWith(4, 2, 200));
    ASSERT_NO_FATAL_FAILURE(tap(kBuilding));
    ASSERT_NO_FATAL_FAILURE(answered());
    bed.advance(1.5);
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(board("lbt_cishu"), "3/24");

    Draws draws;
    draws.queue(kLines, {2, 3, 4});
    ASSERT_NO_FATAL_FAILURE(tap(kBoard + "btn_oneKey"));
    EXPECT_EQ(sweeps(), (std::vector<bool>{false, true}));
    ASSERT_NO_FATAL_FAILURE(answered());
    EXPECT_FALSE(pageShown()) << "the answer replaces the page";
    bed.advance(1.3);
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(g_User.exploreCount, 0);
    const struct {
        const char* speaker;
        const char* count;
    } steps[] = {{"木光仙子:", "2/24"}, {"玉鸣道人:", "1/24"}, {"碧霜上仙:", "0/24"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.count);
        EXPECT_EQ(board("lbt_name"), step.speaker);
        EXPECT_EQ(board("lbt_cishu"), step.count);
        bed.advance(0.6);
        EXPECT_EQ(iconsIn(1), 1U);
        EXPECT_EQ(iconsIn(2), 1U);
        bed.advance(clsExplorePage::kStepSeconds - 0.6);
    }
    bed.advance(clsExplorePage::kStepSeconds);
    EXPECT_EQ(board("lbt_cishu"), "0/24") << "never below none";

    // No count left: the server answers 22001 and the page shows the lead's line for it.
    ASSERT_NO_FATAL_FAILURE(tap(kBoard + "btn_oneKey"));
    ASSERT_NO_FATAL_FAILURE(answered());
    bed.advance(1.3);
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(board("lbt_name"), "player:");
    EXPECT_EQ(iconsIn(1) + iconsIn(2), 0U);
    EXPECT_EQ(tipIds(), std::vector<TipId>{});
}

// A lone award is shown without a step: the count stays; an odd last award belongs to no pair.
TEST_F(ExploreTest, AnAwardWithoutAPartnerIsShownAloneAndAFifthIsLeftOut) {
    ASSERT_NO_FATAL_FAILURE(startWith(10, 0, 200));
    const auto answerWith = [](int awards) {
        exploreResponse answer;
        answer.set_errorid(0);
        answer.set_explorecount(10);
        for (int n = 0; n < awards; ++n) {
            RewardMsg& award = *answer.add_awarditems();
            award.set_type(static_cast<int>(Enum_LootType::Item));
            award.set_value(5103);
            award.set_count(n + 1);
        }
        return answer;
    };
    deliverAnswer(answerWith(1));
    bed.advance(1.5);
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(iconsIn(1), 1U);
    EXPECT_EQ(iconsIn(2), 0U);
    EXPECT_EQ(board("lbt_cishu"), "10/24") << "no pair, no step";

    deliverAnswer(answerWith(5));
    bed.advance(1.5);
    EXPECT_EQ(board("lbt_cishu"), "9/24");
    bed.advance(2 * clsExplorePage::kStepSeconds);
    EXPECT_EQ(board("lbt_cishu"), "8/24") << "two steps; the fifth award is in none";
}

TEST_F(ExploreTest, TheSweepAsksItsGateAndAnErrorAnswerShowsItsTipAndNoPage) {
    ASSERT_NO_FATAL_FAILURE(startWith(5, 1, 200));
    ASSERT_NO_FATAL_FAILURE(tap(kBuilding));
    ASSERT_NO_FATAL_FAILURE(answered());
    bed.advance(1.5);
    ASSERT_NO_FATAL_FAILURE(tap(kBoard + "btn_oneKey"));
    EXPECT_EQ(tipIds(), std::vector<TipId>{3038});
    EXPECT_EQ(sweeps(), std::vector<bool>{false});

    bed.clearTips();
    bed.scene()->removeChildByTag(kTagExplorePage);
    exploreResponse refused;
    refused.set_errorid(100007);
    deliverAnswer(refused);
    bed.advance(2);
    EXPECT_EQ(tipIds(), std::vector<TipId>{100007});
    EXPECT_FALSE(pageShown());
    EXPECT_FALSE(locked());
}

TEST_F(ExploreTest, ALevelUpInTheAnswerOpensTheLevelUpPageOnlyForTheLineUpsLead) {
    ASSERT_NO_FATAL_FAILURE(startWith(5, 0, 200));
    for (const std::int64_t leadId : {99, 11}) {
        SCOPED_TRACE(leadId);
        exploreResponse answer;
        answer.set_errorid(0);
        answer.set_explorecount(5);
        LeadUpLevelMsg& up = *answer.mutable_leaduplevel();
        up.set_leadid(leadId);
        up.set_oldlevel(12);
        up.set_newlevel(13);
        deliverAnswer(answer);
        bed.advance(1.5);
        ASSERT_TRUE(pageShown());
        EXPECT_EQ(bed.find("kTagLevelUpPage") != nullptr, leadId == 11) << "11 is the line-up's lead";
    }
}

// The table's rows in a range, not its ids, are drawn: a gap is never named and an empty
// range gives no line.
TEST(ExploreLines, AreDrawnOnlyFromTheRowsTheTableHolds) {
    const auto row = [](int id) {
        DialogueRow made;
        made.id = id;
        return made;
    };
    GameData data;
    data.dialogues = RowTable<DialogueRow>({row(800015), row(800010), row(800003), row(800012), row(900000)});
    setGameData(std::move(data));
    const struct {
        bool noCountLeft;
        int draw;
        int line;
    } cases[] = {
        {false, 1, 800010},
        {false, 2, 800012},
        {false, 3, 800015},
        {true, 1, 800003},
    };
    for (const auto& c : cases) {
        RuleRandomSource previous = setRuleRandomSource([&c](int, int) { return c.draw; });
        const DialogueRow* line = chooseExploreLine(c.noCountLeft);
        setRuleRandomSource(std::move(previous));
        ASSERT_NE(line, nullptr) << "draw " << c.draw;
        EXPECT_EQ(line->id, c.line);
    }
    setGameData(GameData{});
    EXPECT_EQ(chooseExploreLine(true), nullptr);
    EXPECT_EQ(chooseExploreLine(false), nullptr);
}

TEST_F(ExploreTest, TheLockGoesAndThePageComesWhenTheAnimationNeverEnds) {
    const struct {
        const char* what;
        std::string descriptor;
        double pageBy;
    } cases[] = {
        {"a movement that loops",
         R"({"name": "ani_jiemianeffect_xunxian", "movements": [{"name": "1", "duration": 1, "loop": true}]})",
         1.2},
        {"a movement longer than the lock's limit",
         R"({"name": "ani_jiemianeffect_xunxian", "movements": [{"name": "1", "duration": 600}]})", 3.2},
        {"no armature at all", "not an armature", 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startWith(std::nullopt));
        ASSERT_TRUE(
            host::fileUtils().writeFile("res/Armatures/ani_jiemianeffect_xunxian.json", c.descriptor));
        engine::ArmatureDataCache::instance().removeAll();
        ASSERT_NO_FATAL_FAILURE(tap(kBuilding));
        ASSERT_NO_FATAL_FAILURE(answered());
        bed.advance(c.pageBy);
        EXPECT_TRUE(pageShown());
        EXPECT_FALSE(locked());
        EXPECT_EQ(iconsIn(1) + iconsIn(2), 2U) << "the pair is shown";
        bed.advance(3);
        EXPECT_EQ(std::ranges::count(bed.pageTags(), kTagExplorePage), 1) << "the page comes once";
    }
}

TEST_F(ExploreTest, ThePageClosesOnATouchAfterTwoSecondsAlsoWithTheCountFullAndTheClockAtZero) {
    ASSERT_NO_FATAL_FAILURE(startWith(std::nullopt));
    ASSERT_NO_FATAL_FAILURE(tap(kBuilding));
    ASSERT_NO_FATAL_FAILURE(answered());
    bed.advance(1.3);
    ASSERT_TRUE(pageShown());
    // The count comes back full and the clock stops while the page is open.
    pushPlayer([](PlayerInfoMsg& info) {
        info.set_explorecount(VAR_EXPLORE_COUNT);
        info.set_explorecd(0);
    });
    EXPECT_EQ(g_User.exploreCount, VAR_EXPLORE_COUNT);
    ASSERT_NO_FATAL_FAILURE(tap("kTagExplorePage/pnl_root/pnl_bg"));
    EXPECT_TRUE(pageShown()) << "a touch in the first 2 s does nothing";
    bed.advance(2);
    EXPECT_EQ(board("lbt_cishu"), "24/24");
    EXPECT_FALSE(bed.isShown(kBoard + "lbt_shijian"));
    EXPECT_FALSE(bed.isShown(kBoard + "lbt_wenzi2"));
    ASSERT_NO_FATAL_FAILURE(tap("kTagExplorePage/pnl_root/pnl_bg"));
    EXPECT_FALSE(pageShown());
}

TEST_F(ExploreTest, ReferenceImageOfThePageAfterAnExploration) {
    ASSERT_NO_FATAL_FAILURE(startWith(18, 2, 7 * 60 + 25));
    Draws draws;
    draws.queue(kAwardRoll, {kGoldRoll, kPillRoll});
    ASSERT_NO_FATAL_FAILURE(tap(kBuilding));
    ASSERT_NO_FATAL_FAILURE(answered());
    // The animation, the pair's entry and their pop-ups have all passed.
    bed.advance(6);
    EXPECT_EQ(board("lbt_shijian"), "07:25");
    // The page over the hub as the player sees it, the turned world disc under it.
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "explore.png", "activity-");
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the page is made";
}

} // namespace
