// Exploring on the loopback server: the gates refuse with their tips and change nothing; counts
// are spent one by one or all at once, each exploration credits its two awards, the clock
// brings counts back, and with none left the answer is 22001 with nothing drawn.

#include "ServerFixture.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/PlayerRecord.h"

#include <string>

#include <activity.pb.h>
#include <playerinfo.pb.h>

namespace {

using loopback::GameServer;

// A fixed start lets the tests state the recovery clock as exact offsets from it.
constexpr double kCalendarStart = 1799056800;

// Runs explorations against a calendar the test moves by hand. The fixture replaces the host's
// calendar clock for its lifetime, options() sets the two values the gates look at, and explore()
// pairs an answer with the record push that came with it, so a test can compare the count reported
// with the count kept.
class ExploreHandlersTest : public test::ServerFixture {
protected:
    // The clock reads the member at every call, so adding to calendar moves the server's time.
    // calendar is declared before previousCalendar_ and therefore has its value before the clock
    // is installed.
    ExploreHandlersTest() : previousCalendar_(host::setCalendarClock([this] { return calendar; })) {}
    // Without this the host would keep a clock that points into a destroyed fixture.
    ~ExploreHandlersTest() override { host::setCalendarClock(previousCalendar_); }

    static loopback::ServerOptions options(int level, int vip) {
        loopback::ServerOptions made = sampleOptions();
        loopback::lineupLead(made.save)->set_level(level);
        made.save.playerinfo->set_vip(vip);
        return made;
    }

    // The answer to an explore request, and the record push that came before it.
    struct Explored {
        exploreResponse answer;
        PlayerInfoMsg pushed;
    };
    // Sends one request, waits for its answer and then looks for the push among the frames that
    // arrived meanwhile.
    Explored explore(GameServer& server, test::RawPeer& peer, bool isSweep) {
        exploreRequest request;
        request.set_issweep(isSweep);
        EXPECT_TRUE(peer.send("exploreRequest", request, ++sequence_));
        // Frames received earlier, such as the login's or a previous exploration's, lie below this
        // index and are skipped.
        const std::size_t before = peer.frames().size();
        Explored explored;
        const auto answer = peer.awaitBody<exploreResponse>(server, "exploreResponse");
        // An ASSERT cannot be used in a function that returns a value, so a missing answer is
        // recorded as a failure and a default answer is returned.
        EXPECT_TRUE(answer);
        if (answer) {
            explored.answer = *answer;
        }
        for (std::size_t i = before; i < peer.frames().size(); ++i) {
            asynInfo push;
            if (peer.frames()[i].name == "asynInfo" && push.ParseFromString(peer.frames()[i].body)) {
                // With several pushes the last one wins; with none, pushed stays at its defaults
                // and its count reads 0.
                explored.pushed = push.playerinfo();
            }
        }
        return explored;
    }

    double calendar = kCalendarStart;

private:
    host::ClockSource previousCalendar_;
    std::uint32_t sequence_ = 1;
};

TEST_F(ExploreHandlersTest, AClosedGateRefusesWithItsTipAndChangesNothing) {
    // The second row has VIP 5, enough to sweep, so the level alone refuses it. The third has
    // level 30, so its refusal comes from VIP 1.
    const struct {
        const char* what;
        int level;
        int vip;
        bool isSweep;
        int tip;
    } refusals[] = {
        {"exploring below level 12", 11, 5, false, 3036},
        {"sweeping below level 12", 11, 5, true, 3036},
        {"sweeping below VIP 2", 30, 1, true, 3038},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        GameServer server(options(refusal.level, refusal.vip));
        auto peer = loggedIn(server);
        const std::string before = loopback::saveText(server.save());
        const Explored explored = explore(server, *peer, refusal.isSweep);
        EXPECT_EQ(explored.answer.errorid(), refusal.tip);
        EXPECT_EQ(explored.answer.awarditems_size(), 0);
        EXPECT_EQ(loopback::saveText(server.save()), before);
    }
}

TEST_F(ExploreHandlersTest, CountsAreSpentOneOrAllAtOnceAndTheClockBringsThemBack) {
    // Level 12 and VIP 2 are the lowest values that open both gates; 11 and 1 are refused in the
    // test above.
    GameServer server(options(12, 2));
    auto peer = loggedIn(server);
    const auto start = static_cast<std::int64_t>(kCalendarStart);
    ASSERT_EQ(server.save().playerinfo->explorecount(), VAR_EXPLORE_COUNT)
        << "a new player has the full count";

    const std::int64_t goldBefore = server.save().playerinfo->gold();
    Explored once = explore(server, *peer, false);
    EXPECT_EQ(once.answer.errorid(), 0);
    // The answer carries the count before spending, while the push carries the count after it.
    EXPECT_EQ(once.answer.explorecount(), VAR_EXPLORE_COUNT) << "the count the page counts down from";
    ASSERT_EQ(once.answer.awarditems_size(), 2);
    EXPECT_EQ(once.pushed.explorecount(), VAR_EXPLORE_COUNT - 1);
    EXPECT_EQ(once.pushed.explorecd(), start + VAR_EXPLORE_CD) << "a full count starts the clock";
    std::int64_t goldWon = 0;
    for (const RewardMsg& award : once.answer.awarditems()) {
        // Awards of other kinds add 0, so the gold check holds whether or not gold was drawn.
        goldWon += award.type() == static_cast<int>(Enum_LootType::Gold) ? award.count() : 0;
    }
    EXPECT_EQ(server.save().playerinfo->gold(), goldBefore + goldWon);

    // The clock has run out: the count is back before the next one is spent.
    calendar += VAR_EXPLORE_CD;
    once = explore(server, *peer, false);
    EXPECT_EQ(once.answer.explorecount(), VAR_EXPLORE_COUNT);
    EXPECT_EQ(once.pushed.explorecount(), VAR_EXPLORE_COUNT - 1);
    // The returned count made the total full again, so spending one starts a new clock from the
    // present, start + VAR_EXPLORE_CD, and it ends one more VAR_EXPLORE_CD later.
    EXPECT_EQ(once.pushed.explorecd(), start + 2 * VAR_EXPLORE_CD);

    // The small step separates a kept clock from a restarted one, which would end 10 later than
    // the value expected below.
    calendar += 10;
    const Explored sweep = explore(server, *peer, true);
    EXPECT_EQ(sweep.answer.errorid(), 0);
    EXPECT_EQ(sweep.answer.explorecount(), VAR_EXPLORE_COUNT - 1);
    EXPECT_EQ(sweep.answer.awarditems_size(), 2 * (VAR_EXPLORE_COUNT - 1)) << "two awards an exploration";
    // A missing push would also read 0 here; the clock check that follows tells the two apart.
    EXPECT_EQ(sweep.pushed.explorecount(), 0);
    EXPECT_EQ(sweep.pushed.explorecd(), start + 2 * VAR_EXPLORE_CD) << "the running clock keeps its time";

    const std::string before = loopback::saveText(server.save());
    // The calendar stands still from here on, so no count can come back between the two requests.
    for (const bool isSweep : {false, true}) {
        const Explored none = explore(server, *peer, isSweep);
        EXPECT_EQ(none.answer.errorid(), 22001);
        EXPECT_EQ(none.answer.explorecount(), 0);
        EXPECT_EQ(none.answer.awarditems_size(), 0);
    }
    EXPECT_EQ(loopback::saveText(server.save()), before);
}

} // namespace
