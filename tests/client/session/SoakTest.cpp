// The soak: 1,000 seeded sessions of the client through the fault proxy to the loopback game
// server, one after another in one run. Each session logs in and buys stamina a few times, one
// purchase at a time, through sendMsg and its awaits; the user presses OK on every network-error
// alert (whose third OK resends under the first number) and logs in again after a drop before the
// login, and the connection tick resumes the session after a drop once logged in. Checked per
// session: it ends within kSessionLimit virtual seconds, the server applied each purchase once
// (by its sequence number), every purchase the client saw answered was applied, and a stream the
// proxy broke towards the server was closed by the server. IC_SOAK_SEED=n runs seed n alone.

#include "SessionFixture.h"
#include "client/ReturnToLogin.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/Handlers.h"
#include "client/units/Alert.h"
#include "client/utils/response/EventResponse.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/faultProxy/FaultPlan.h"
#include "tools/faultProxy/FaultProxy.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <heartbeat.pb.h>
#include <login.pb.h>
#include <other.pb.h>

namespace {

using faultProxy::Direction;
using faultProxy::FaultKind;
using faultProxy::FaultPlan;
using faultProxy::SessionReport;

constexpr std::uint64_t kFirstSeed = 1;
constexpr std::uint64_t kSessions = 1000;
constexpr std::size_t kPurchases = 3;
// A session's bound: the longest holds of a plan, three awaits to a resend and a few reconnects
// fit well within it.
constexpr double kSessionLimit = 120;
// Virtual time per round while bytes move, and the most it grows to while nothing does.
constexpr double kBusyStep = 0.05;
constexpr double kIdleStep = 0.4;
// Pumps of the proxy and the server per round, at most: a split frame moves a byte a pump.
constexpr int kPumpsPerRound = 64;
constexpr std::chrono::milliseconds kNoWait{0};
// Failing seeds reported in full; the rest are counted.
constexpr int kReportedFailures = 10;
constexpr std::size_t kLogLinesShown = 40;

loopback::ServerOptions soakServer() {
    loopback::ServerOptions options = test::sampleServerOptions();
    options.heartbeatInterval = loopback::GameServer::kDefaultHeartbeatInterval;
    return options;
}

std::optional<std::uint64_t> seedToReplay() {
    const char* text = std::getenv("IC_SOAK_SEED");
    return text != nullptr ? std::optional<std::uint64_t>(std::strtoull(text, nullptr, 10)) : std::nullopt;
}

class SoakTest : public test::SessionTest {
protected:
    SoakTest() : SessionTest(soakServer()) {}

    void SetUp() override {
        SessionTest::SetUp();
        returnToLogin(); // the fixture's own connection; sessions go through the proxy
        drain();
        proxy.emplace("127.0.0.1", static_cast<std::uint16_t>(server.port()), [this](std::size_t) {
            // The seed's plan on its first connection; logins again and resumes go untouched.
            return connections++ == 0 ? plan : FaultPlan{plan.seed, {}};
        });
        ASSERT_TRUE(proxy->listening());
        handled.push_back("heartbeat");
        addTypedHandler<heartbeat>("heartbeat", onHeartbeat);
        on("loginResponse", [this](const google::protobuf::Message& message) {
            token = test::typed<loginResponse>(message).sessiontoken();
            net->setSessionToken(token);
            g_isLogined = true;
        });
        on("buyStaminaResponse", [this](const google::protobuf::Message&) {
            if (inFlight != 0) {
                acknowledged.push_back(std::exchange(inFlight, 0));
            }
        });
        on("reconnectResponse", [this](const google::protobuf::Message& message) {
            refusedResumes += test::typed<reconnectResponse>(message).errorid() != 0 ? 1 : 0;
        });
    }

    // One seed's session; what went wrong, or nothing.
    std::optional<std::string> runSession(std::uint64_t seed) {
        plan = faultProxy::makeFaultPlan(seed);
        connections = 0;
        token.clear();
        acknowledged.clear();
        inFlight = 0;
        refusedResumes = 0;
        log.clear();
        bed.clearTips();
        firstConnection = proxy->sessionCount();
        const int appliedBefore = server.applied("buyStaminaRequest");
        const double start = bed.now();
        bool loginSent = false;
        double step = kBusyStep;
        while (!(g_isLogined && acknowledged.size() == kPurchases)) {
            if (bed.now() - start > kSessionLimit) {
                return failure("not done within " + std::to_string(static_cast<int>(kSessionLimit)) +
                               " virtual seconds");
            }
            if (!net && g_isLogined) {
                return failure("the session could not be set up again (tip 1021)");
            }
            if (!net || (!g_isLogined && net->isDisconnected())) {
                // Dropped before the login: the player logs in again.
                closeAlert();
                returnToLogin();
                startConnection(proxy->port());
                loginSent = false;
            }
            if (!loginSent && net->isConnected()) {
                loginRequest request;
                request.set_username("soak");
                sendMsg("loginRequest", request, "loginResponse");
                loginSent = true;
            }
            // One purchase at a time: the next once the last is answered, not when its await
            // merely expired (its alert's OK resends it).
            if (g_isLogined && inFlight == 0 && acknowledged.size() < kPurchases && net->isConnected()) {
                const std::uint32_t before = net->lastSequence();
                sendMsg("buyStaminaRequest", buyStaminaRequest{}, "buyStaminaResponse");
                inFlight = net->lastSequence();
                if (inFlight == before) {
                    return failure("a purchase on a live connection took no sequence number");
                }
            }
            if (networkAlertShown()) {
                pressOk();
            }
            step = pumpNetwork() ? kBusyStep : std::min(step * 2, kIdleStep);
            bed.advance(step);
        }
        closeAlert();
        returnToLogin();
        if (!drain()) {
            return failure("the proxy or the server still holds a connection after the session");
        }
        return check(server.applied("buyStaminaRequest") - appliedBefore);
    }

    void closeAlert() {
        if (const auto alert = g_curAlert.lock(); alert && alert->parent() != nullptr) {
            alert->hide();
        }
    }

    std::optional<std::string> check(int purchasesApplied) {
        const loopback::Session* session = server.session(token);
        if (session == nullptr) {
            return failure("the server does not know the session of the login");
        }
        std::map<std::uint32_t, int> expected;
        for (const std::uint32_t sequence : acknowledged) {
            expected[sequence] = 1;
        }
        if (session->staminaPurchases != expected || purchasesApplied != static_cast<int>(kPurchases)) {
            std::ostringstream what;
            what << "purchases applied by sequence number:";
            for (const auto& [sequence, count] : session->staminaPurchases) {
                what << " " << sequence << " x" << count;
            }
            what << "; answered:";
            for (const std::uint32_t sequence : acknowledged) {
                what << " " << sequence;
            }
            what << "; applied in all " << purchasesApplied;
            return failure(what.str());
        }
        if (refusedResumes != 0) {
            return failure("a resume was refused");
        }
        const SessionReport& first = proxy->session(firstConnection);
        const bool brokeTowardsTheServer =
            std::ranges::any_of(first.applied, [](const faultProxy::AppliedFault& applied) {
                return applied.fault.direction == Direction::toServer &&
                       (applied.fault.kind == FaultKind::oversize ||
                        applied.fault.kind == FaultKind::garbage);
            });
        if (brokeTowardsTheServer && first.direction(Direction::toServer).bytesInjected > 0 &&
            !log.contains("loopback game server: closed a client on a bad frame")) {
            return failure("the server did not close the broken stream");
        }
        for (const faultProxy::AppliedFault& applied : first.applied) {
            ++appliedKinds[applied.fault.kind];
        }
        return std::nullopt;
    }

    // Pumps the proxy and the server until nothing more moves; whether anything did.
    bool pumpNetwork() {
        bool moved = false;
        for (int i = 0; i < kPumpsPerRound; ++i) {
            const std::uint64_t before = bytesMoved();
            proxy->pump(kNoWait);
            server.pump(kNoWait);
            if (bytesMoved() == before && i > 0) {
                break;
            }
            moved = moved || bytesMoved() != before;
        }
        return moved;
    }

    std::uint64_t bytesMoved() const {
        std::uint64_t bytes = 0;
        for (std::size_t i = firstConnection; i < proxy->sessionCount(); ++i) {
            for (const Direction direction : {Direction::toServer, Direction::toClient}) {
                const faultProxy::DirectionCounts& counts = proxy->session(i).direction(direction);
                bytes += counts.bytesReceived + counts.bytesForwarded + counts.bytesInjected;
            }
        }
        return bytes;
    }

    // Until every connection is closed at both ends, held bytes forwarded; false if one stays.
    bool drain() {
        for (int round = 0; round < 200; ++round) {
            if ((!proxy || !proxy->hasOpenSession()) && !server.hasClient()) {
                return true;
            }
            if (proxy) {
                proxy->releaseStalls();
                proxy->pump(kNoWait);
            }
            server.pump(kNoWait);
            bed.advance(kIdleStep);
        }
        return false;
    }

    std::string failure(const std::string& what) const {
        std::ostringstream out;
        out << "seed " << plan.seed << " (replay with IC_SOAK_SEED=" << plan.seed << "): " << what
            << "\n  plan: " << faultProxy::describePlan(plan) << "\n  the session's last log lines:";
        const std::vector<std::string>& lines = log.lines();
        for (std::size_t i = lines.size() > kLogLinesShown ? lines.size() - kLogLinesShown : 0;
             i < lines.size(); ++i) {
            out << "\n    " << lines[i];
        }
        return out.str();
    }

    std::optional<faultProxy::FaultProxy> proxy;
    FaultPlan plan;
    std::size_t connections = 0;
    std::size_t firstConnection = 0; // the proxy's session number of the seed's first connection
    std::string token;
    std::uint32_t inFlight = 0; // the purchase sent and not answered yet
    std::vector<std::uint32_t> acknowledged;
    int refusedResumes = 0;
    std::map<FaultKind, int> appliedKinds;
};

TEST_F(SoakTest, AThousandSeededSessionsThroughTheFaultProxyLoseAndRepeatNothing) {
    const std::optional<std::uint64_t> replay = seedToReplay();
    const std::uint64_t first = replay.value_or(kFirstSeed);
    const std::uint64_t count = replay ? 1 : kSessions;
    int failures = 0;
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        if (const std::optional<std::string> failed = runSession(seed)) {
            if (++failures <= kReportedFailures) {
                ADD_FAILURE() << *failed;
            }
            closeAlert();
            returnToLogin();
            drain();
        }
    }
    EXPECT_EQ(failures, 0) << "seeds failed of " << count;
    if (replay) {
        return;
    }
    // The soak exercises what it claims to: every kind of fault, resends and resumes.
    for (const FaultKind kind :
         {FaultKind::delay, FaultKind::stall, FaultKind::split, FaultKind::coalesce, FaultKind::reset,
          FaultKind::truncate, FaultKind::oversize, FaultKind::garbage}) {
        EXPECT_GT(appliedKinds[kind], 0) << faultProxy::faultKindName(kind) << " was never applied";
    }
    EXPECT_GT(server.duplicates(), 0) << "no copy of a request reached the server";
    EXPECT_GT(server.resumed(), 0) << "no session was resumed";
}

} // namespace
