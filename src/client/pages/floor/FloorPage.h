#pragma once

// The tower's floor view: the next floor of the run with its rewards and keeper, the best floor,
// the resets left, the fight, reset and sweep buttons, the best-floor target and the rules panel.
// A fight hides the controls, plays the tower's combat movement and starts the battle; when the
// hub is entered again the tower climbs after a win (a new best floor pops its rewards) and the
// controls come back. A sweep climbs the same way. The climb's end brings the controls back, or
// a fallback timer when the movement's completion never comes.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/pages/BasePage.h"
#include "common/logic/shapes/Shapes.h"
#include "platform/engine/Armature.h"

#include <functional>
#include <optional>
#include <vector>

class clsFloorActionPage;
class clsPendingRequest;
class clsRichText;

enum FloorEffectKind {
    kFloorEffectIdle = 1,
    kFloorEffectClimb = 2,
    kFloorEffectCombat = 3,
};

enum FloorControlMode {
    kFloorControlHide = 1,
    kFloorControlShow = 2,
};

class clsFloorPage : public clsBasePage, public AimAwardView {
public:
    static constexpr const char* kLayout = "res/UI/ui_zhaixinglou.json";
    static constexpr const char* kTower = "ani_jiemianeffect_huodongzhaixingta";
    static constexpr const char* kFightGlow = "ani_jiemianeffect_huodongzxtjisha";
    static constexpr const char* kKeeperGlow = "ani_jiemianeffect_huodongzxtdifaguang";
    static constexpr const char* kAimFrame = "res/UI/zhenrong/img_zikuang.png";
    // Past this wait after a climb began, the controls come back without its completion.
    static constexpr double kClimbFallbackSeconds = 4;
    static constexpr int kTowerTag = 301;
    static constexpr int kCountTag = 302;

    clsFloorPage();

    void setParent(clsFloorActionPage* parent) { parent_ = parent; }

    void initView();
    void talkView(bool random = false);
    void controlButton(FloorControlMode mode, FloorEffectKind kind, std::function<void()> then,
                       bool playFirst = true);
    using MovementHook = std::function<void(engine::Armature&, engine::MovementEvent, const std::string&)>;
    void playEffect(FloorEffectKind kind = kFloorEffectIdle, MovementHook hook = {}, bool install = false);
    void completeView(bool hasRow);
    void awardViewShow(engine::Node& panel, const LootList& loots);
    void enterCombat(std::function<void()> then);
    void showSweepView();
    void resetFloorView();
    void showAimAward() override;

    bool isBtnTouch() const { return isBtnTouch_; }
    std::optional<int> currentFloor() const { return currentFloor_; }
    int talkIndex() const { return talkIndex_; }
    engine::Armature* tower() const { return tower_.get(); }
    clsRichText* countText() const { return countText_.get(); }

    // The open floor view: the running scene's tower page, its `pnl_xinxi`, kTagFloorPage.
    static clsFloorPage* running();
    // The fight request: one at a time until its answer.
    static clsPendingRequest& fightRequest();

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void bindButtons();
    void fight();
    void reset();
    void sweep();
    void claim();
    void openRules();
    void closeRules();
    // The climb's hook, and the fallback timer that stands for its completion.
    void climb();
    void climbDone();
    // The claim button's pulse, on or off.
    void pulseClaim(bool on);

    clsFloorActionPage* parent_ = nullptr;
    bool isBtnTouch_ = true;
    int talkIndex_ = 0;
    std::optional<int> currentFloor_;
    engine::ArmaturePtr tower_;
    std::shared_ptr<clsRichText> countText_;
    // Where the moved controls are laid out, in the order of the moves.
    std::vector<engine::Vec2> laidOut_;
    // The claim button's laid-out scale, the rest point of its pulse.
    engine::Vec2 claimScale_{1, 1};
    // The floor whose rewards pop up when the climb ends (a new best floor).
    std::optional<int> rewardFloor_;
    bool climbing_ = false;
    engine::EntryHandle climbFallback_ = 0;
};
