#pragma once

// The chapter map: one chapter's checkpoints on a tall scrolling picture joined by dotted
// paths, the avatar at the current checkpoint, the info panel of the selected checkpoint with
// its battle and sweep buttons, the chapter's stars and star chests. The world map opens it
// for a chapter; its next-chapter button replaces it with the next chapter's page. The server
// decides every outcome: the page sends the battle, sweep and attempt-purchase requests, and
// redraws from the player record when the record push reaches it by its tag.

#include "client/packetHandler/battleHandler/LevelPageHooks.h"
#include "client/pages/BasePage.h"
#include "client/pages/campaign/chapter/ChapterTables.h"
#include "client/scene/main/HubHooks.h"
#include "common/logic/config/Rows.h"
#include "platform/engine/Armature.h"
#include "platform/engine/Sprite.h"

#include <array>
#include <functional>
#include <vector>

class clsLevelPage : public clsBasePage, public SweepView, public HubReturnView {
public:
    static constexpr const char* kLayout = "res/UI/ui_map.json";

    explicit clsLevelPage(int mapid);

    // Adds the page over the running scene; entering it runs onEnter.
    void show() override;
    void update() override;
    // Entering the scene, and again when a battle above the hub is popped: refresh, scroll to
    // the current checkpoint, the line-up prompt, the music and the first-entry dialogue.
    void onEnter() override;
    void onSweep(const sweepResponse& reply) override;
    // Gives up the tag at once, then plays the exit and goes.
    void hideAndDestroy() override;

    void showSweepPage();
    void hideSweepPage();
    void gotoNewLevelPosition();
    void doDialogue();

    int mapid() const { return mapid_; }
    const CheckpointRow* checkpoint() const { return checkpoint_; }
    int lastCheckpointID() const { return lastCheckpointID_; }
    bool isChangingLevel() const { return isChangingLevel_; }
    bool isSweeping() const { return isSweeping_; }
    engine::Vec2 offsetPosition() const { return offsetPosition_; }
    const engine::Armature* armature() const { return armature_.get(); }

private:
    // The row in slot i (1 to VAR_LEVEL_NUM), or nullptr for an empty slot.
    const CheckpointRow* rowOf(int slot) const;
    void buildSlots();
    void wireButtons();
    void placeAvatar(engine::Vec2 position);
    void refreshSlots();
    void refreshInfo();
    void refreshHeader();
    void chapterCleared(const CheckpointRow& last);
    void walkToSlot(int slot);
    void selectSlot(int slot);

    // The info panel: collapsed at the selected checkpoint's resting place, or expanded.
    engine::Vec2 restingPosition(const CheckpointRow& row) const;
    void collapse();
    void expand();
    void toggleInfo();

    void challenge();
    void startBattle();
    void sweepOnce();
    void sweepAll();
    void sendSweep(int times);
    void playSweepRun(std::size_t index);
    void finishSweepRun(std::size_t index);
    void openNextChapter();
    void back();

    int mapid_;
    std::vector<const CheckpointRow*> rows_;
    const CheckpointRow* checkpoint_ = nullptr;
    int lastCheckpointID_ = 0;
    bool isChangingLevel_ = false;
    bool isSweeping_ = false;
    bool expanded_ = false;
    engine::Vec2 offsetPosition_;
    LevelPositions positions_{};
    // For slot i at index i - 1: the lit dots of the path to slot i + 1.
    std::array<std::vector<engine::SpritePtr>, VAR_LEVEL_NUM> points_;
    engine::ArmaturePtr armature_;
    engine::ArmaturePtr ani_sweep_;
    engine::Vec2 panelLayoutPosition_;
    std::vector<SweepBattleMsg> sweepResults_;
    // The run the sweep animation's next completion shows.
    std::size_t sweepRun_ = 0;
};

// The attempt check before n runs of a checkpoint: true when they may go ahead. Out of
// attempts, it offers the day's next purchase (false at once); a confirmed purchase is sent
// and, for a single run, followed straight away by `proceed`.
bool checkReduceCount(int n, const CheckpointRow& checkpoint, std::function<void()> proceed);

// The run's process-wide flag: the line-up prompt of a chapter entry has been offered.
extern bool g_bAskLinup;
