#pragma once

// The battle scene of every fight against the game's own enemies (campaign and trial
// checkpoints, tower floors, world and clan boss, expel battles): wave after wave, each with
// its appearance, its opening and closing story dialogue on a first attempt, and the reset
// that brings the next wave's enemies on. Made with clsBattlescene::create<clsBattlescenePVE>().
//
// The checkpoint's dialogue lists go in pairs: list 2w - 1 is spoken before wave w and list
// 2w after it. A card named by an event of the opening list is held back at the appearance
// and comes on with the line that brings it.

#include "client/scene/battle/Battlescene.h"

#include <functional>
#include <set>
#include <vector>

struct StageColumns;

class clsBattlescenePVE : public clsBattlescene {
public:
    static constexpr int kFirstWaveEffect = 50003;
    static constexpr double kSlotSeconds = 0.15;
    static constexpr double kAfterAppearance = 1;
    static constexpr double kFirstWaveEffectGap = 0.6;
    static constexpr double kAfterCardsCameOn = 1;
    static constexpr double kResetDelay = 1;

    void initMap() override;
    void doAppearance() override;
    void doDialogue() override;
    void doReset() override;

    // The enemy cards of the wave the battle now fights, built hidden.
    void resetNpcs();

    // The cells whose cards the current wave's opening dialogue brings on.
    const std::set<int>& heldBackCells() const { return heldBack_; }

protected:
    // After the last dialogue of the battle: the result.
    virtual void finishBattle();
    const StageColumns* checkpoint() const;

private:
    // Type, waves, boss music and the boss kinds' automatic ultimates.
    void setUpKind();
    bool hasRecord() const;
    // The dialogue list at that index (1-based), up to its first 0; empty when it has none.
    std::vector<int> dialogueList(int index) const;
    // Runs call `seconds` from now on the scene's own clock, which the field's pause leaves on.
    void after(double seconds, std::function<void()> call);
    void comeOn(int cell);
    bool isHidden(int cell) const;
    void showLine(std::vector<int> lines, std::size_t next);
    // The cards an event line brings on; true when any came on.
    bool bringOnEventCards(const DialogueRow& row);
    // The held-back cards that are still hidden come on: no line is left to bring them.
    void bringOnHeldBack();
    void nextStep();
    void addCard(int cell);

    std::set<int> heldBack_;
};

// The cell an event entry (kind, hero type, position) names: the player's side for kind 1.
int dialogueEventCell(const std::vector<int>& entry);
