/*
 * Drives the client's login screen against a loopback server, with the device and credential store
 * replaced by the fixture's own. SetUp installs these services, starts the program and stores the
 * server's address; a test then opens the login scene, taps widgets by their path and waits with
 * settle, which moves client and server forward in turn. Much of the state lives in globals, so
 * endSession clears it again.
 */
#include "LoginFixture.h"

#include "CH/services/RuleServices.h"
#include "client/CoroutineMgr.h"
#include "client/GlobalTick.h"
#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/scene/TransitionScene.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/login/LoginWork.h"
#include "client/scene/login/StoredServer.h"
#include "client/units/Indicator.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/response/EventResponse.h"
#include "platform/host/core/InstalledService.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widget.h"

#include <login.pb.h>

namespace test {

// Fills in the flags only where a save has player info without them, so a test that sets its own
// tutorial progress keeps it.
loopback::ServerOptions pastTheTutorial(loopback::ServerOptions options) {
    if (options.save.playerinfo && !options.save.playerinfo->has_guiderecordflags()) {
        options.save.playerinfo->set_guiderecordflags(kTutorialFinished);
    }
    return options;
}

// The services go in before the program starts, so that start-up code already finds them.
void LoginTest::SetUp() {
    host::installService<bridge::Device>(device);
    host::installService<bridge::CredentialStore>(credentials);
    bed.startProgram();
    // The run's first login scene has shown the notice board; tests of the board ask for it.
    isShowNoticePage = false;
    startCoroutineTick();
    startConnectionTick();
    storeServer(loopbackEntry());
}

void LoginTest::TearDown() {
    endSession();
}

// Waiting responses are dropped before the connection closes, and the services are removed last.
// The check on net allows a second call.
void LoginTest::endSession() {
    g_eventResponse.clear();
    if (net) {
        net->disconnect();
        net.reset();
    }
    g_isLogined = false;
    g_appChannel.reset();
    host::installService<bridge::Device>(nullptr);
    host::installService<bridge::CredentialStore>(nullptr);
}

// The port is read from the running server, so the entry can't be built before the server has one.
ServerInfo LoginTest::loopbackEntry() const {
    return {"127.0.0.1", std::to_string(server.port()), 7, "本地", 2, 1, std::nullopt};
}

// Runs an empty scene first, so returnToLogin doesn't start from whatever the test had open. One
// frame then lets the change take effect.
void LoginTest::showLogin() {
    bed.run(std::make_shared<engine::Scene>());
    returnToLogin();
    bed.advance(ClientBed::kFrameSeconds);
}

bool LoginTest::settle(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each step, so one that already holds costs no time. With
    // seconds at 0.1 there are at most two steps, then a last check.
    for (double waited = 0; waited < seconds && !condition(); waited += 0.05) {
        bed.advance(0.05);
        server.pump();
    }
    return condition();
}

engine::Node* LoginTest::runningNode() const {
    return bed.scene();
}

bool LoginTest::tipShown(int id) const {
    for (const ShownTip& tip : bed.tips()) {
        if (tip.id == id) {
            return true;
        }
    }
    return false;
}

void LoginTest::loginWithAccount(const std::string& name, const std::string& password) {
    ASSERT_TRUE(bed.tap("pnl_root/panel_login/btn_denglu"));
    auto* account = dynamic_cast<ui::TextField*>(bed.find("pnl_dialog/pnl_tanchuang/img_ditu1/txt_account"));
    auto* secret = dynamic_cast<ui::TextField*>(bed.find("pnl_dialog/pnl_tanchuang/img_ditu2/txt_password"));
    // A missing field and one of another type both end up null here, since dynamic_cast passes
    // null through.
    ASSERT_TRUE(account != nullptr && secret != nullptr);
    account->setText(name);
    secret->setText(password);
    bed.advance(0.2);
    ASSERT_TRUE(bed.tap("pnl_dialog/pnl_tanchuang/btn_denglu"));
}

bool LoginTest::enterAsGuest() {
    return bed.tap("pnl_root/pnl_fuwuqi/btn_fastlogin");
}

void LoginTest::refuseGuestLogin(int tip) {
    // Keeps the server from answering by itself, so the refusal sent below is the only reply.
    server.silent(true);
    ASSERT_TRUE(enterAsGuest());
    // Expects a count of exactly 1, so this must be the server's first login request.
    ASSERT_TRUE(settle([this] { return server.applied("loginRequest") == 1; }));
    loginResponse refusal;
    refusal.set_result(tip);
    server.send("loginResponse", refusal);
    EXPECT_TRUE(settle([] { return !isLoginRunning(); }));
    server.silent(false);
}

bool LoginTest::startWithTheChosenRole() {
    // The cover opens first (with the partner table loaded); its blocker takes the touches.
    settle([this] {
        const auto* scene = running<clsTransitionScene>();
        return scene != nullptr && !scene->noTouchLayer().isVisible();
    });
    bed.advance(0.2);
    return bed.tap("pnl_root/btn_kaishi");
}

// Checks that a failed login leaves nothing behind: both buttons work again, the indicator is gone
// and no response is still awaited.
void LoginTest::expectUsableLoginScene() {
    const auto enabled = [this](std::string_view path) {
        const auto* button = dynamic_cast<ui::Widget*>(bed.find(path));
        return button != nullptr && button->isEnabled();
    };
    EXPECT_TRUE(settle([] { return !isLoginRunning(); }));
    bed.advance(0.1);
    ASSERT_TRUE(running<clsLoginscene>());
    EXPECT_TRUE(enabled("pnl_root/pnl_fuwuqi/btn_fastlogin"));
    EXPECT_TRUE(enabled("pnl_root/panel_login/btn_denglu"));
    EXPECT_FALSE(indicatorShown());
    EXPECT_TRUE(g_eventResponse.list().empty());
}

// The indicator counts as shown while it is attached to a parent node.
bool LoginTest::indicatorShown() const {
    return GetIndicator().parent() != nullptr;
}

} // namespace test
