/*
 * Ends the session in a fixed order: connection, login flag, awaits, then the scenes. The login
 * scene comes from a stored maker, so this code need not know how it is built.
 */
#include "client/ReturnToLogin.h"

#include "client/Session.h"
#include "client/utils/response/EventResponse.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Log.h"

namespace {

LoginSceneMaker& storedLoginSceneMaker() {
    static LoginSceneMaker maker;
    return maker;
}

} // namespace

void setLoginSceneMaker(LoginSceneMaker maker) {
    storedLoginSceneMaker() = std::move(maker);
}

const LoginSceneMaker& loginSceneMaker() {
    return storedLoginSceneMaker();
}

void returnToLogin() {
    if (const std::shared_ptr<host::GameConnection> connection = net) {
        // Cleared first, so code run by the disconnect finds no connection.
        net.reset();
        // Drops what it has received, also while it delivers from inside the tick.
        connection->disconnect();
    }
    g_isLogined = false;
    g_eventResponse.clear();
    const LoginSceneMaker& maker = loginSceneMaker();
    if (!maker) {
        host::logLine("returnToLogin: no login scene to show");
        return;
    }
    engine::ScenePtr scene = maker();
    // Popping to the root first makes the replacement hit the root scene.
    engine::director().popToRootScene();
    engine::director().replaceScene(std::move(scene));
}
