/*
 * Makes a new battle the player's current one and pushes its scene. startBattleScene first asks
 * battleStartRefused, then calls beginBattle and, if that succeeds, pushBattleScene. Every battle
 * begun here shares one check sender and one record keeper, both function statics.
 */
#include "client/packetHandler/battleHandler/BattleStart.h"

#include "client/SendMsg.h"
#include "client/scene/TransitionScene.h"
#include "client/user/ClientUser.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/battle/BattleRecordKeepers.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "platform/host/core/Log.h"

namespace {

// The decided battle's check message goes to the server, its answer awaited.
class CheckSender : public BattleMessenger {
public:
    void sendReport(const BattleEndReport& report) override {
        const std::unique_ptr<google::protobuf::Message> message = checkMessage(report);
        if (!message) {
            host::logLine("battle: no check message is named " + report.name + ", nothing sent");
            return;
        }
        sendMsg(report.name, *message, report.awaited);
    }
};

CheckSender& checkSender() {
    // Battles are given the plain address of this object, so it is a static that outlives the
    // call.
    static CheckSender sender;
    return sender;
}

AccountRecordKeeper& recordKeeper() {
    static AccountRecordKeeper keeper(g_localRepository);
    return keeper;
}

} // namespace

bool battleStartRefused() {
    const engine::Director& director = engine::director();
    engine::Scene* running = director.runningScene();
    const char* why = nullptr;
    // A null running scene fails both casts, so then only a pending switch can refuse the start.
    if (dynamic_cast<clsBattlescene*>(running) != nullptr) {
        why = "a battle scene runs";
    } else if (const auto* scene = dynamic_cast<clsTransitionScene*>(running);
               (scene != nullptr && scene->isTransitioning()) || director.hasPendingSwitch()) {
        why = "a scene change is under way";
    }
    if (why != nullptr) {
        host::logLine(std::string("battle start: refused, ") + why);
    }
    return why != nullptr;
}

bool beginBattle(std::shared_ptr<clsBattle> battle, const BattleInit& init) {
    if (!battle) {
        host::logLine("battle start: no battle");
        return false;
    }
    // The new battle is already current while init runs. The old one is kept here so that a
    // BattleSetupError can put it back.
    std::shared_ptr<clsBattle> previous = std::exchange(g_User.battle, battle);
    battle->setMessenger(&checkSender());
    battle->setRecordKeeper(&recordKeeper());
    try {
        // An empty init is allowed: the battle then stays as the caller built it.
        if (init) {
            init(*battle);
        }
    } catch (const BattleSetupError& error) {
        host::logLine(std::string("battle start: the battle cannot be built: ") + error.what());
        g_User.battle = std::move(previous);
        return false;
    }
    return true;
}

void pushBattleScene(std::function<engine::ScenePtr()> makeScene) {
    // The closure owns makeScene, because the cover may call it after this function has returned.
    auto push = [makeScene = std::move(makeScene)] {
        engine::director().pushScene(makeScene());
    };
    if (auto* running = dynamic_cast<clsTransitionScene*>(engine::director().runningScene())) {
        running->showTransition(std::move(push));
    } else {
        push();
    }
}

std::shared_ptr<const google::protobuf::Message> keepMessage(const google::protobuf::Message& message) {
    // New() makes an empty message of the same concrete type, so generated and dynamic messages
    // are both copied without knowing their class here.
    std::shared_ptr<google::protobuf::Message> copy(message.New());
    copy->CopyFrom(message);
    return copy;
}
