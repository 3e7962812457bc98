/*
 * Runs one login as a coroutine that connects, sends loginRequest and stays alive until the wait
 * for the answer ends. LoginSteps keeps its stage between resumptions, while the timeouts belong
 * to the named awaits in g_eventResponse. The connection is the shared global net, which can be
 * reset between two steps, so the later steps test it again. startLoginWork admits one login at a
 * time and remembers its password for sentLoginPassword.
 */
#include "client/scene/login/LoginWork.h"

#include "client/CoroutineMgr.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/config/BuildConfig.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/scene/login/StoredServer.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"

#include <login.pb.h>

namespace {

std::optional<std::string>& lastPassword() {
    static std::optional<std::string> password;
    return password;
}

void dropConnection() {
    if (const std::shared_ptr<host::GameConnection> connection = net) {
        // The global is cleared first, so code reached from disconnect already sees no connection;
        // the local pointer keeps the object alive for the call.
        net.reset();
        connection->disconnect();
    }
}

void failConnect() {
    dropConnection();
    // Ends the await, so that its timeout does not show the same tip a second time.
    g_eventResponse.resume("createNet");
    showTips(kTipLoginFailed);
}

// An absent field stays unset in the request, whereas an empty string is set and sent as empty.
loginRequest requestOf(const LoginParams& params, const ServerInfo& server) {
    loginRequest request;
    if (params.username) {
        request.set_username(*params.username);
    }
    if (params.password) {
        request.set_password(*params.password);
    }
    if (params.tbUserID) {
        request.set_tbuserid(*params.tbUserID);
    }
    if (params.tbSessionID) {
        request.set_tbsessionid(*params.tbSessionID);
    }
    if (params.nSource) {
        request.set_nsource(*params.nSource);
    }
    request.set_version(g_config.internalVersion);
    request.set_originalserverid(server.ServerID);
    return request;
}

void awaitLoginAnswer(const LoginParams& params, const ServerInfo& server) {
    // The first step sends the request, the next one ends the coroutine. The flag is shared
    // because the lambda's own captures are const.
    auto sent = std::make_shared<bool>(false);
    auto answer = std::make_shared<clsCoroutine>(
        [request = requestOf(params, server), sent](clsCoroutine&, const google::protobuf::Message*) {
            if (*sent) {
                return CoStep::end();
            }
            *sent = true;
            sendMsg("loginRequest", request);
            return CoStep::wait();
        });
    g_eventResponse.add("loginResponse", answer, kLoginAwaitSeconds, [] {
        dropConnection();
        showTips(kTipLoginFailed);
    });
}

// The steps of one login.
class LoginSteps {
public:
    explicit LoginSteps(LoginParams params) : params_(std::move(params)) {}

    CoStep operator()(clsCoroutine&, const google::protobuf::Message*) {
        switch (stage_) {
        case Stage::start:
            return start();
        case Stage::connecting:
            return connecting();
        case Stage::awaiting:
            return awaiting();
        }
        return CoStep::end();
    }

private:
    enum class Stage { start, connecting, awaiting };

    CoStep start() {
        // This await has no coroutine to wake; it serves as the connect timeout.
        g_eventResponse.add("createNet", nullptr, kConnectAwaitSeconds, [] { showTips(kTipLoginFailed); });
        if (!net) {
            net = std::make_shared<host::GameConnection>();
            net->start();
            net->setPacketHandler(&deliverServerFrame);
        }
        // Kept in a member, so the request later names the server connected to even if another one
        // is stored meanwhile.
        server_ = storedServer().value_or(loopbackServer());
        if (!storedServer()) {
            storeServer(server_);
        }
        net->disconnect();
        if (!net->connect(server_.ServerAddress, server_.ServerPort, true)) {
            failConnect();
            return CoStep::end();
        }
        stage_ = Stage::connecting;
        return connecting();
    }

    CoStep connecting() {
        if (!net) {
            // The way back to login dropped it meanwhile.
            g_eventResponse.resume("createNet");
            return CoStep::end();
        }
        if (net->isConnecting()) {
            return CoStep::wait();
        }
        if (!net->isConnected()) {
            failConnect();
            return CoStep::end();
        }
        g_eventResponse.resume("createNet");
        awaitLoginAnswer(params_, server_);
        stage_ = Stage::awaiting;
        return CoStep::wait();
    }

    // The player's record follows the login answer. A cut in between is resumed by the
    // connection tick, but the resumed session does not send the record again: without it in
    // time, the login starts over on a new session.
    CoStep awaiting() {
        // No longer pending means answered or timed out; either way this login is over.
        if (!g_eventResponse.isPending("loginResponse")) {
            return CoStep::end();
        }
        if (!net || !net->isResumedSession()) {
            return CoStep::wait();
        }
        const double now = host::processTime();
        if (!resumedAt_) {
            resumedAt_ = now;
        } else if (now - *resumedAt_ > kResumedRecordSeconds) {
            host::logLine("login: the resumed session brought no player record, logging in again");
            resumedAt_.reset();
            // The old await must end before the new round adds one under the same name.
            g_eventResponse.resume("loginResponse");
            g_isLogined = false;
            stage_ = Stage::start;
            return start();
        }
        return CoStep::wait();
    }

    LoginParams params_;
    ServerInfo server_;
    Stage stage_ = Stage::start;
    std::optional<double> resumedAt_;
};

} // namespace

// A finished coroutine that is still registered does not count as running here, though
// startLoginWork refuses until its entry is gone.
bool isLoginRunning() {
    const clsCoroutine* login = g_coroutineMgr.get(kLoginCoroutine);
    return login != nullptr && !login->isDead();
}

const std::optional<std::string>& sentLoginPassword() {
    return lastPassword();
}

bool startLoginWork(LoginParams params) {
    if (g_coroutineMgr.get(kLoginCoroutine) != nullptr) {
        return false;
    }
    // Recorded only after the check above, so a refused call does not overwrite the running
    // login's password, and before params is moved away.
    lastPassword() = params.password;
    return g_coroutineMgr.add(kLoginCoroutine, std::make_shared<clsCoroutine>(LoginSteps(std::move(params))));
}
