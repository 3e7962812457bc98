// The prize wheels on the loopback server: each turn it refuses, with the answer's error code
// and the save unchanged; the spins it grants are run end to end by the wheel pages' tests.

#include "ServerFixture.h"
#include "support/LocalFields.h"

#include <string>

#include <activity.pb.h>
#include <playerinfo.pb.h>

namespace {

using loopback::GameServer;

// Adds a calendar clock to the fixture's process clock, because the wheels open and close by date.
// The test sets `today`, and the earlier calendar source is put back at the end.
class TurntableHandlersTest : public test::ServerFixture {
protected:
    TurntableHandlersTest() : calendar_(host::setCalendarClock([this] { return today; })) {}
    ~TurntableHandlersTest() override { host::setCalendarClock(calendar_); }

    double today = 0;

private:
    host::ClockSource calendar_;
};

TEST_F(TurntableHandlersTest, EachRefusedTurnChangesNothing) {
    const double freeWindow = test::localMoment(2015, 2, 5, 12);
    const double gemWindow = test::localMoment(2015, 4, 10, 12);
    // One refused turn and the code expected for it. `turns` is the count left on the wheel under
    // test; `turnType` is sent to the free wheel only, `tenTurns` to the gem wheel only.
    const struct {
        const char* what;
        double day;
        bool gemWheel;
        int turnType;
        bool tenTurns;
        int turns;
        int gems;
        int error;
    } refusals[] = {
        {"no free turn left", freeWindow, false, 1, false, 0, 1000, 22001},
        {"a kind without a limit", freeWindow, false, 2, false, 3, 1000, loopback::kTipNotNow},
        {"after the free wheel's window", test::localMoment(2015, 2, 12, 12), false, 1, false, 3, 1000,
         loopback::kTipNotNow},
        {"one gem short of a turn", gemWindow, true, 0, false, 0, 67, 100000},
        {"ten turns with three free and 475 gems", gemWindow, true, 0, true, 3, 475, 100000},
        {"before the gem wheel's window", test::localMoment(2015, 4, 8, 12), true, 0, false, 5, 1000,
         loopback::kTipNotNow},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Set before the server is built, so that its start and the login already see the case's
        // date.
        today = refusal.day;
        loopback::ServerOptions options = sampleOptions();
        // Both gem shortages miss by a single gem. One turn costs 68 against 67 held; ten turns
        // with three free leave seven to pay, 7 * 68 = 476, against 475.
        options.save.playerinfo->set_gem(refusal.gems);
        // A gem case leaves 3 turns on the free wheel, so its refusal also shows that the gem
        // wheel does not draw on them.
        options.save.playerinfo->set_turntablecount(refusal.gemWheel ? 3 : refusal.turns);
        options.save.playerinfo->set_turntablegemcount(refusal.gemWheel ? refusal.turns : 0);
        GameServer server(std::move(options));
        auto peer = loggedIn(server);
        // Taken after the login, so that only what the turn itself changes can make the texts
        // differ.
        const std::string before = loopback::saveText(server.save());
        if (refusal.gemWheel) {
            gemTurntableRequest request;
            request.set_istencount(refusal.tenTurns);
            ASSERT_TRUE(peer->send("gemTurntableRequest", request, 2));
            const auto answer = peer->awaitBody<gemTurntableResponse>(server, "gemTurntableResponse");
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->errorid(), refusal.error);
            EXPECT_EQ(answer->itemid_size(), 0);
        } else {
            turntableRequest request;
            request.set_turntype(refusal.turnType);
            ASSERT_TRUE(peer->send("turntableRequest", request, 2));
            const auto answer = peer->awaitBody<turntableResponse>(server, "turntableResponse");
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->errorid(), refusal.error);
            EXPECT_EQ(answer->itemid_size(), 0);
        }
        EXPECT_EQ(loopback::saveText(server.save()), before);
    }
}

} // namespace
