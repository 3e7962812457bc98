#pragma once

// What a battle card asks of the scene it stands in. The scene implements the two hooks;
// calls a card puts off go through callLater, so the scene's cleanup (cancelObjectCalls)
// drops those still pending and none reaches a scene that is gone.

#include "platform/engine/Node.h"

#include <functional>
#include <vector>

class clsBattleObjectScene {
public:
    clsBattleObjectScene() = default;
    clsBattleObjectScene(const clsBattleObjectScene&) = delete;
    clsBattleObjectScene& operator=(const clsBattleObjectScene&) = delete;
    virtual ~clsBattleObjectScene();

    // The card of the cell turned its gauge full for the first time.
    virtual void onObjectSkillSpFull(int cell) = 0;
    // The card of the cell asks for its unit's ultimate (skill button or enemy timer).
    virtual void onObjectUseSkill(int cell) = 0;

    // call() runs once, `seconds` of scaled time from now, unless cancelled first.
    void callLater(double seconds, std::function<void()> call);
    // Drops every call still pending; the scene calls it when it is cleaned up.
    void cancelObjectCalls();
    std::size_t pendingObjectCalls() const;

private:
    std::vector<engine::EntryHandle> pending_;
};
