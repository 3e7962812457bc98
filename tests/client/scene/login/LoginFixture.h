#pragma once

// The login module on the client bed: a recording device, a process-only credential store,
// the session started from the program's start-up, its ticks running
// and the loopback game server as the stored server. The steps through the login scene are
// shared with the program's own flow test (tests/client/startup).

#include "CH/ch_serverList/ServerInfo.h"
#include "client/scene/login/WebService.h"
#include "platform/bridge/ProcessCredentialStore.h"
#include "support/LogCapture.h"
#include "support/bridge/RecordingDevice.h"
#include "support/client/ClientBed.h"
#include "tools/gameServer/GameServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// Keeps the posts; nothing answers until a test calls a reply.
class RecordingWebService : public WebService {
public:
    void post(const std::string& path, std::string form, Reply reply) override {
        paths.push_back(path);
        forms.push_back(std::move(form));
        replies.push_back(std::move(reply));
    }
    std::vector<std::string> paths;
    std::vector<std::string> forms;
    std::vector<Reply> replies;
};

// The options with the save's player past the tutorial, unless its record names its progress.
loopback::ServerOptions pastTheTutorial(loopback::ServerOptions options);

class LoginTest : public ClientTest {
protected:
    // A saved player is past the tutorial unless the save says otherwise.
    explicit LoginTest(loopback::ServerOptions options = {}) : server(pastTheTutorial(std::move(options))) {}

    void SetUp() override;
    void TearDown() override;
    // The session's end without unregistering the login module: the connection, the awaits,
    // the login flag, the channel and the installed services.
    void endSession();

    ServerInfo loopbackEntry() const;
    // Builds a login scene with the module's maker and runs it.
    void showLogin();
    // Steps the bed and the server until the condition holds, at most `seconds`.
    bool settle(const std::function<bool()>& condition, double seconds = 3);
    template <class Scene>
    Scene* running() const {
        return dynamic_cast<Scene*>(runningNode());
    }
    // The running scene as a node, so the casts above need no null test.
    engine::Node* runningNode() const;
    bool indicatorShown() const;
    bool tipShown(int id) const;

    // The steps through the running login scene.
    void loginWithAccount(const std::string& name, const std::string& password);
    bool enterAsGuest();
    // Enters as a guest and answers the login with a refusal of that tip, the server silent
    // until the login has ended, so nothing else answers it.
    void refuseGuestLogin(int tip);
    // On the role creation scene: the start button once the cover has opened.
    bool startWithTheChosenRole();
    // The login has ended and its scene answers again: buttons enabled, no indicator, no await.
    void expectUsableLoginScene();

    LogCapture log;
    loopback::GameServer server;
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    std::shared_ptr<bridge::ProcessCredentialStore> credentials =
        std::make_shared<bridge::ProcessCredentialStore>();
};

} // namespace test
