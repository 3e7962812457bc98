#include "LoginFixture.h"

#include "CH/services/RuleServices.h"
#include "client/CoroutineMgr.h"
#include "client/GlobalTick.h"
#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/loginHandler/LoginHandler.h"
#include "client/scene/login/NextSceneStandIn.h"
#include "client/scene/login/StoredServer.h"
#include "client/units/Indicator.h"
#include "client/user/UserHandlers.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/RegisterPb.h"
#include "platform/bridge/ProcessCredentialStore.h"
#include "platform/host/core/InstalledService.h"

namespace test {

namespace {

constexpr const char* kHandled[] = {"loginResponse",      "createPlayerResponse", "loadPlayerinfofinished",
                                    "completeResponse",   "reconnectResponse",    "asynInfo",
                                    "horseNoticeResponse"};

} // namespace

void LoginTest::SetUp() {
    ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT)));
    host::installService<bridge::Device>(device);
    host::installService<bridge::CredentialStore>(std::make_shared<bridge::ProcessCredentialStore>());
    registerLoginModule();
    registerUserHandlers();
    startCoroutineTick();
    startConnectionTick();
    storeServer(loopbackEntry());
}

void LoginTest::TearDown() {
    for (const char* name : kHandled) {
        handlerT.remove(name);
    }
    setLoginSceneMaker({});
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

ServerInfo LoginTest::loopbackEntry() const {
    return {"127.0.0.1", std::to_string(server.port()), 7, "本地", 2, 1, std::nullopt};
}

void LoginTest::showLogin() {
    bed.run(std::make_shared<engine::Scene>());
    returnToLogin();
    bed.advance(ClientBed::kFrameSeconds);
}

bool LoginTest::settle(const std::function<bool()>& condition, double seconds) {
    for (double waited = 0; waited < seconds && !condition(); waited += 0.05) {
        bed.advance(0.05);
        server.pump();
    }
    return condition();
}

engine::Node* LoginTest::runningNode() const {
    return bed.scene();
}

std::string LoginTest::nextScene() const {
    const auto* standIn = running<clsNextSceneStandIn>();
    return standIn == nullptr ? std::string() : standIn->next();
}

bool LoginTest::indicatorShown() const {
    return GetIndicator().parent() != nullptr;
}

} // namespace test
