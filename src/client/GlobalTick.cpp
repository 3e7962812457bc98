/*
 * Drives the session from two scheduled callbacks: one looks after the connection and then the
 * awaited answers, the other resumes the coroutines. A disconnected session is repaired only while
 * logged in, and an idle one is closed; packets are processed after either step.
 */
#include "client/GlobalTick.h"

#include "client/CoroutineMgr.h"
#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Log.h"

#include <memory>

void gobalTick() {
    // Held for the tick: a handler may drop `net` while the connection delivers.
    if (const std::shared_ptr<host::GameConnection> connection = net) {
        if (connection->isDisconnected() && g_isLogined) {
            if (connection->isSetupConnectionError()) {
                // Dropped before the tip shows, so the next tick finds no connection and does not
                // raise it again.
                net.reset();
                showTips(kTipSetupError, [] { returnToLogin(); });
                return;
            }
            connection->reconnect();
        } else if (connection->isConnected()) {
            const double idle = connection->getIdleTime();
            if (idle > kIdleLimitSeconds) {
                host::logLine("超时断开 " + std::to_string(idle));
                connection->disconnect();
            }
        }
        connection->processPacket();
    }
    g_eventResponse.tick();
}

void startCoroutineTick() {
    engine::director().scheduler().schedule([](double) { g_coroutineMgr.tick(); }, kSessionTickSeconds);
}

void startConnectionTick() {
    engine::director().scheduler().schedule([](double) { gobalTick(); }, kSessionTickSeconds);
}
