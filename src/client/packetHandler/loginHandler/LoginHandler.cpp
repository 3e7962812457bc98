/*
 * Takes the client from a login answer to role creation, the story or the main scene, and keeps
 * the stored account and its local table in step. onLogin stores the account and opens role
 * creation when there is no player; otherwise onPlayerLoaded picks the scene and ends the login
 * wait. onComplete moves the table to the key of the account's new name. The handlers share
 * g_User, g_localRepository and the waits that g_eventResponse resumes by message name.
 */
#include "client/packetHandler/loginHandler/LoginHandler.h"

#include "CH/ch_worldBoss/BossSchedule.h"
#include "client/ReturnToLogin.h"
#include "client/Session.h"
#include "client/packetHandler/ServerText.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/pages/chat/ChatList.h"
#include "client/scene/createrole/CreateroleScene.h"
#include "client/scene/login/LoginScene.h"
#include "client/scene/login/LoginWork.h"
#include "client/scene/login/StoredAccount.h"
#include "client/scene/login/StoredServer.h"
#include "client/scene/main/MainScene.h"
#include "client/scene/story/StoryScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/game/Progress.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/base/ServerNumbers.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Tags.h"
#include "platform/bridge/Device.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/InstalledService.h"

#include <cmath>

#include <login.pb.h>

namespace {

constexpr int kTipReconnectRefused = 1021;
constexpr int kTipBound = 1043;
constexpr const char* kBossRemindText = "据可靠线报，异兽已在东海出没。";

// The running scene covers itself and then lets the next scene replace it; a scene without
// the cover is replaced at once.
void coverAndReplace(std::function<engine::ScenePtr()> next) {
    // Holds its own copy of next, since the cover may call it after this function has returned.
    // The new scene is made only at that moment.
    const auto replace = [next] {
        engine::director().replaceScene(next());
    };
    if (auto* running = dynamic_cast<clsTransitionScene*>(engine::director().runningScene())) {
        running->showTransition(replace);
    } else {
        replace();
    }
}

// Makes this key the current one. A table already stored under it is kept, so the account's
// earlier local data survives a new login.
void ensureAccountTable(const std::string& index) {
    g_localRepository.set("index", index);
    if (!g_localRepository.get(index).isTable()) {
        g_localRepository.set(index, Value::table());
    }
}

// A reminder for each start of the world boss still ahead today; those gone are cancelled.
void scheduleBossReminders() {
    bridge::Device* device = host::installedService<bridge::Device>().get();
    if (device == nullptr) {
        return;
    }
    const double now = host::calendarTime();
    std::tm midnight = host::localTime(now);
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    const double start = host::fromLocalTime(midnight).value_or(now);
    const std::vector<int> times = ch_getWorldBossBeganTime();
    for (std::size_t i = 0; i < times.size(); ++i) {
        const std::string key = "bossBattleRemind" + std::to_string(i + 1);
        // Start times are added to local midnight as seconds. At noon, 43200 seconds into a day
        // without a clock change, a start of 45000 gives a delay of 1800, while one of 36000 gives
        // -7200 and is only cancelled.
        const auto delay = static_cast<std::int64_t>(std::floor(start + times[i] - now));
        // The key depends only on the place in the list, so a repeated login replaces the reminder
        // set earlier instead of adding a second one.
        device->cancelPush(key);
        if (delay >= 0) {
            device->addPush({key, kBossRemindText, delay});
        }
    }
}

void onLogin(const loginResponse& response) {
    if (response.result() != 0) {
        showTips(response.result());
        g_eventResponse.resume("loginResponse", &response);
        return;
    }
    // Read before storeAccount below replaces it, as its name and password fill in for what the
    // answer leaves out.
    const StoredAccount stored = storedAccount();
    const std::string name =
        response.has_username() ? serverText(response.username(), "loginResponse.username") : stored.name;
    // The first one present is used: the answer's password, then the one sentLoginPassword()
    // holds, then the stored one.
    const std::optional<std::string> password =
        response.has_password() ? std::optional<std::string>(response.password())
                                : (sentLoginPassword() ? sentLoginPassword() : stored.password);
    storeAccount(name, password);
    const bool guest = response.has_istemp() && response.istemp();
    setGuestAccount(guest);
    const std::optional<ServerInfo> server = storedServer();
    // Must be set before accountIndex below dereferences serverid. Without a stored server the id
    // is 0, so the name "abc" gives the key "abc_0".
    g_User.serverid = server ? server->ServerID : 0;
    g_User.isCompleteAccount = guest ? 0 : 1;
    ensureAccountTable(accountIndex(name, *g_User.serverid));
    g_isLogined = true;
    if (g_chatList) {
        g_chatList->clearMsg();
    }
    if (net && response.has_sessiontoken()) {
        net->setSessionToken(response.sessiontoken());
    }
    // Without a player the login wait ends here. With one, neither the scene change nor the resume
    // happens in this handler: both are left to onPlayerLoaded.
    if (!response.hasplayer()) {
        coverAndReplace([] { return std::make_shared<clsCreaterolescene>(); });
        g_eventResponse.resume("loginResponse", &response);
    }
    // Positive when the server is ahead. A server time of 1000 and a local clock at 990.7 give
    // 1000 - 990 = 10.
    setServerAndClientDifferTime(static_cast<double>(serverTime(response.servertime())) -
                                 std::floor(host::calendarTime()));
    scheduleBossReminders();
}

void onCreatePlayer(const createPlayerResponse& response) {
    if (bridge::Device* device = host::installedService<bridge::Device>().get()) {
        device->checkpoint(bridge::CheckpointStage::Finish, "创建角色");
    }
    recordProgressToServer(Enum_Progress::CreateRole);
    // The scene is left as it is; only the code waiting for this answer goes on.
    g_eventResponse.resume("createPlayerResponse", &response);
}

void onPlayerLoaded(const loadPlayerinfofinished& message) {
    if (message.prolog()) {
        coverAndReplace([] { return std::make_shared<clsStoryScene>(); });
    } else {
        coverAndReplace([] { return clsMainScene::create(); });
    }
    // Ends the wait that onLogin left open for an account with a player. The message passed under
    // this name is a loadPlayerinfofinished.
    g_eventResponse.resume("loginResponse", &message);
    if (bridge::Device* device = host::installedService<bridge::Device>().get()) {
        device->playerIdentity({g_User.getLevel().value_or(0), g_User.name.value_or(""), "app"});
    }
}

void onComplete(const completeResponse& response) {
    g_eventResponse.resume("completeResponse", &response);
    if (response.errorid() != 0) {
        showTips(response.errorid());
        return;
    }
    // Read before "index" is overwritten below, because it names the table that has to move.
    const Value oldIndex = g_localRepository.get("index");
    const std::string name = serverText(response.username(), "completeResponse.username");
    storeAccount(name, response.password());
    const std::string index = accountIndex(name, g_User.serverid.value_or(0));
    setGuestAccount(false);
    g_User.isCompleteAccount = 1;
    // An old index that is no text, or that leads to no table, gives the new key an empty table.
    const Value table = oldIndex.isText() ? g_localRepository.get(oldIndex.asText()) : Value();
    g_localRepository.set(index, table.isTable() ? table : Value::table());
    // With equal keys this would wipe the table just written. With different ones, say "old_3" and
    // "new_3", the table now sits under "new_3" and "old_3" is set to an empty Value.
    if (oldIndex.isText() && oldIndex.asText() != index) {
        g_localRepository.set(oldIndex.asText(), Value());
    }
    g_localRepository.set("index", index);
    // Comes after the last change, so the flush covers the moved table and the new index together.
    g_localRepository.flush();
    if (engine::Scene* running = engine::director().runningScene()) {
        // The tip shows only while the register page is still open on the running scene.
        if (engine::Node* page = running->childByTag(kTagRegisterPage)) {
            showTips(kTipBound);
            page->removeFromParent();
        }
    }
}

void onReconnect(const reconnectResponse& response) {
    if (response.errorid() == 1) {
        // Error 1 leads back to the login through the tip's callback, without a resume. Any other
        // error id goes to the waiting code with the answer.
        showTips(kTipReconnectRefused, [] { returnToLogin(); });
        return;
    }
    g_eventResponse.resume("reconnectResponse", &response);
}

} // namespace

std::string accountIndex(const std::string& name, int serverId) {
    return name + "_" + std::to_string(serverId);
}

void registerLoginModule() {
    setLoginSceneMaker([] { return std::make_shared<clsLoginscene>(); });
    addTypedHandler<loginResponse>("loginResponse", onLogin);
    addTypedHandler<createPlayerResponse>("createPlayerResponse", onCreatePlayer);
    addTypedHandler<loadPlayerinfofinished>("loadPlayerinfofinished", onPlayerLoaded);
    addTypedHandler<completeResponse>("completeResponse", onComplete);
    addTypedHandler<reconnectResponse>("reconnectResponse", onReconnect);
}
