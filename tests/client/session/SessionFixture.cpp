/*
 * Sets up a client session with a real connection to the loopback server and gives the tests ways
 * to move both ends. Time passes only in the bed, while the server works only when pumped, so the
 * helpers do the two in turn. Handlers, awaits, the connection and the login flag are global, and
 * TearDown clears them for the next test.
 */
#include "SessionFixture.h"

#include "client/GlobalTick.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/units/Indicator.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/RegisterPb.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"

namespace test {

namespace {

constexpr const char* kStems[] = {"loginAward", "newYearAward"};

} // namespace

void SessionTest::SetUp() {
    // The schemas come first, as request builds its bodies from this registry.
    ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT)));
    bed.run(std::make_shared<engine::Scene>());
    previousPresenter = installOverlayTipPresenter({});
    for (const char* stem : kStems) {
        const std::string answer = std::string(stem) + "Response";
        handlerT.add(answer, [this, answer](const google::protobuf::Message& message) {
            // Counted in the handler, so an answer the dispatcher drops leaves answers unchanged.
            g_eventResponse.resume(answer, &message);
            ++answers;
        });
    }
    startCoroutineTick();
    startConnectionTick();
    connect(server.port());
}

void SessionTest::TearDown() {
    for (const char* stem : kStems) {
        handlerT.remove(std::string(stem) + "Response");
    }
    // Covers the names registered through on, whose closures may refer to the test object.
    for (const std::string& name : handled) {
        handlerT.remove(name);
    }
    g_eventResponse.clear();
    net.reset();
    g_isLogined = false;
    setTipPresenter(previousPresenter);
}

bool SessionTest::until(const std::function<bool()>& condition) {
    // Steps no frames, so bed time stands still and timeouts do not advance while this waits.
    for (int i = 0; i < 2000; ++i) {
        server.pump();
        if (net) {
            // Called for its effect of moving the connection along; the result is not needed.
            net->isConnected();
        }
        if (condition()) {
            return true;
        }
    }
    return false;
}

void SessionTest::startConnection(int port) {
    net = std::make_shared<host::GameConnection>();
    net->start();
    net->setPacketHandler(&deliverServerFrame);
    ASSERT_TRUE(net->connect("127.0.0.1", port, true));
}

void SessionTest::connect(int port) {
    startConnection(port);
    ASSERT_TRUE(server.acceptClient(*net));
}

void SessionTest::advance(double seconds) {
    // The bed goes first so that the pump reads what the client has just written; an answer to it
    // reaches the client on a later step.
    bed.advance(seconds);
    server.pump();
}

void SessionTest::advanceWithHeartbeats(double seconds) {
    // Whole seconds, then the remainder: 2.5 becomes steps of 1, 1 and 0.5, each after a
    // heartbeat.
    for (; seconds > 0; seconds -= 1) {
        server.sendFrame("heartbeat", "");
        advance(seconds < 1 ? seconds : 1);
    }
}

void SessionTest::on(const std::string& name, std::function<void(const google::protobuf::Message&)> take) {
    handled.push_back(name);
    handlerT.add(name, [name, take = std::move(take)](const google::protobuf::Message& message) {
        // The test's own handler stores the message before the await ends.
        take(message);
        g_eventResponse.resume(name, &message);
    });
}

void SessionTest::request(const std::string& stem) {
    const std::string name = stem + "Request";
    const auto body = pbRegistry().newMessage(name);
    ASSERT_TRUE(body) << name;
    sendMsg(name, *body, stem + "Response");
}

std::vector<std::uint32_t> SessionTest::received(const std::string& name) {
    // A frame may need more than one round to arrive. The list is not emptied, so the result
    // covers the whole test.
    for (int i = 0; i < 5; ++i) {
        server.pump();
    }
    std::vector<std::uint32_t> sequences;
    for (const host::Frame& frame : server.frames()) {
        if (frame.name == name) {
            sequences.push_back(frame.sequence);
        }
    }
    return sequences;
}

std::vector<int> SessionTest::tipIds() const {
    std::vector<int> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

bool SessionTest::networkAlertShown() const {
    // An alert object may outlive its display, so it must also have a parent; the text tells it
    // from other alerts.
    const auto alert = g_curAlert.lock();
    return alert && alert->parent() != nullptr &&
           alert->content() == "#FF8E5512网络错误,请检查后点击确定后重试,或点击取消返回登陆界面";
}

void SessionTest::pressOk() {
    const auto alert = g_curAlert.lock();
    ASSERT_TRUE(alert);
    // Moves the clock by 0.3 s, which counts towards any await still running.
    bed.advance(0.3);
    ASSERT_TRUE(engine::tapNode(alert->leftButton()).reached);
}

bool SessionTest::indicatorShown() const {
    return GetIndicator().parent() == bed.scene();
}

} // namespace test
