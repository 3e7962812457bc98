#pragma once

// The one way every battle of the game starts, whichever handler has its reply:
//   1. the battle object, built and given its type by the caller, becomes g_User.battle,
//      with the client's check sender and record keeper, and is then initialised;
//   2. under the running scene's cover the scene kind is made, handed the server's result
//      record when the kind is server-decided, and pushed over the scene beneath, so the
//      battle leaves by popping itself.
// A battle whose initialisation fails (a row that does not exist) starts nothing: the player
// record keeps the battle it had, and the failure is logged. So does a start while a battle
// scene runs or a scene change is under way (a cover, a switch waiting for the next frame):
// the running battle's cards read g_User.battle.

#include "client/scene/battle/Battlescene.h"
#include "client/scene/battle/BattlesceneKindsResult.h"
#include "platform/engine/Director.h"

#include <functional>
#include <google/protobuf/message.h>
#include <memory>

class clsBattle;

using BattleInit = std::function<void(clsBattle&)>;

// True, with a log line, while a battle scene runs or a scene change is under way.
bool battleStartRefused();
// Step 1; false when the initialisation failed.
bool beginBattle(std::shared_ptr<clsBattle> battle, const BattleInit& init);
// Step 2: makeScene runs once the running scene is covered (at once when it has no cover).
void pushBattleScene(std::function<engine::ScenePtr()> makeScene);

// A copy of a message, kept until the cover closes.
std::shared_ptr<const google::protobuf::Message> keepMessage(const google::protobuf::Message& message);

// Both steps for the scene kind `Scene`, which is given the record its kind builds of
// `result` before the push when there is one.
template <class Scene>
bool startBattleScene(std::shared_ptr<clsBattle> battle, const BattleInit& init,
                      std::shared_ptr<const google::protobuf::Message> result = nullptr) {
    if (battleStartRefused() || !beginBattle(std::move(battle), init)) {
        return false;
    }
    pushBattleScene([result] {
        std::shared_ptr<Scene> scene = clsBattlescene::create<Scene>();
        if (result) {
            deliverBattleResult(*scene, *result);
        }
        return scene;
    });
    return true;
}
