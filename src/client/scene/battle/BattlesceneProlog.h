#pragma once

// The scripted prologue a new account plays (checkpoint 100): a PvE battle without auto and
// speed buttons, whose cards speak a line the first time their gauge fills. A line pauses
// the field until it is answered: a partner's by the press of its skill button (a pointing
// hand shows it), an enemy's by its card's call 2 s later. After the last dialogue the scene
// returns to the hub beneath and the server hears completeProlog, once.

#include "client/scene/battle/BattlescenePVE.h"

#include <set>

class clsBattlesceneProlog : public clsBattlescenePVE {
public:
    static constexpr const char* kHandArmature = "ani_changjingeffect_shouzhi";
    static constexpr int kZHand = 101;
    static constexpr double kHandScale = 0.6;
    static constexpr double kHandLift = 85;
    // An enemy's line is answered this long after it was spoken, when its card does not call.
    static constexpr double kEnemyLineSeconds = 2;

    void initMap() override;
    void onObjectSkillSpFull(int cell) override;
    void onObjectUseSkill(int cell) override;

    // The cells whose lines hold a pause of the field.
    const std::set<int>& speakingCells() const { return speaking_; }
    engine::Armature* pointingHand() const { return hand_.get(); }

protected:
    void finishBattle() override;

private:
    void showHand(int cell);
    // The line of the cell is answered: its pause undone, its bubble and the hand hidden.
    void endLine(int cell);

    std::set<int> speaking_;
    engine::ArmaturePtr hand_;
    bool bPrologCompleted_ = false;
};
