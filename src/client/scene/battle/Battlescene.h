#pragma once

// The scene every battle is watched in: the battle object of g_User.battle as twelve cards on
// a field, its simulation stepped by 100 ms on a 0.1 s tick, its action queue played back,
// and a state machine through appearance, wave banner, fighting, dialogue, reset and result.
// The kinds derive from it and fill the hooks; a kind is made with create<Kind>() (the
// hooks are virtual, so the set-up runs after construction) and pushed by the battle start.
//
// Cells 1 to 6 hold the enemy side, 7 to 12 the player's (team position + 6).

#include "client/object/battle/BattleObject.h"
#include "client/object/battle/BattleObjectScene.h"
#include "client/object/number/Number.h"
#include "client/pages/battle/ResultInfo.h"
#include "client/scene/TransitionScene.h"
#include "client/utils/guide/GuideHooks.h"
#include "common/logic/battle/BattleInputs.h"
#include "platform/fsm/StateMachine.h"
#include "platform/ui/Button.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class clsBattle;
class clsBattleEntity;
struct BattleAction;
namespace ui {
class TextLabel;
class Widget;
} // namespace ui

class clsBattlescene : public clsTransitionScene,
                       public clsBattleObjectScene,
                       public fsm::StateHolder,
                       public GuidePausableScene,
                       public GuideTargetOwner {
public:
    static constexpr int kCellCount = 12;
    static constexpr int kSideSize = 6;
    static constexpr const char* kLayout = "res/UI/ui_gamescene.json";
    static constexpr const char* kBaseBackground = "res/FightBg/lvdi.jpg";
    static constexpr const char* kBannerArmature = "ani_changjingeffect_huihe";
    static constexpr const char* kBannerDigitPrefix = "res/Armatures/ani_changjingeffect_huiheshuzi";
    static constexpr const char* kSkillNameFont = "res/Fonts/xiaojineng.fnt";
    static constexpr int kStartEffect = 50000;
    static constexpr double kBattleStep = 100;        // ms of simulation per battle tick
    static constexpr double kBattleTickSeconds = 0.1; // scaled seconds between battle ticks
    static constexpr double kResultDelay = 0.7;
    static constexpr double kResultDelayPaused = 1;
    static constexpr double kBannerDelay = 1;
    // The front rows stand this share of the window height before the back rows.
    static constexpr double kFrontRowShift = 0.2;

    // z-orders, in the layout root (ui) and in the scene.
    static constexpr int kZUi = 96;
    static constexpr int kZAutoButton = 13;
    static constexpr int kZShade = 14;
    static constexpr int kZSpaceLayer = 95;
    static constexpr int kZFlyLayer = 97;
    static constexpr int kZFlyLayerStaged = 4;
    static constexpr int kZFlyLayerAfterStaging = 98;
    static constexpr int kZGridNode = 0;
    static constexpr int kZFlyLayerMax = 98;
    static constexpr int kZEffectLayer = 99;

    // State machine names.
    static constexpr const char* StateReady = "StateReady";
    static constexpr const char* StateAppearing = "StateAppearing";
    static constexpr const char* StateBattleInfo = "StateBattleInfo";
    static constexpr const char* StateFighting = "StateFighting";
    static constexpr const char* StateShowDialogue = "StateShowDialogue";
    static constexpr const char* StateGameResult = "StateGameResult";

    // The scene's new(): builds the kind and runs the set-up (frame tick, initBaseData,
    // initUI, initMap, initBattleObjects, the event Appearance). g_User.battle must hold the
    // initialised battle.
    template <class Kind = clsBattlescene, class... Args>
    static std::shared_ptr<Kind> create(Args&&... args) {
        auto scene = std::make_shared<Kind>(std::forward<Args>(args)...);
        scene->init();
        return scene;
    }

    clsBattlescene();

    // --- hooks of the kinds (empty here) ---
    virtual void doAppearance() {}
    virtual void doDialogue() {}
    virtual void doReset() {}
    // Keeps the result and stops the battle tick. The check-response handlers and the
    // server-decided starts hand the record over (built from the reply).
    virtual void onBattleResult(const ResultInfo& result);
    void onObjectSkillSpFull(int) override {}
    void onObjectUseSkill(int) override {}
    // The background: the base one with its overlay; the PvE kinds show their own.
    virtual void initMap();
    void pauseMainView() override;
    void resumeMainView() override;

    // --- frame and state machine ---
    void doBattleInfo();
    void doFighting();
    void doResult();
    void onTick(double dt);
    void onBattleTick(double dt);
    void skipAllActions();

    // --- playback (BattlePlayback*.cpp) ---
    void playAction(const BattleAction* action);
    void showNumber(NumberType kind, double value, engine::Vec2 point);
    // rotation 0 keeps the row's; movement is the armature movement index.
    void showEffect(int effectId, engine::Vec2 point, double rotation = 0, int movement = 0);
    void showFly(int effectId, engine::Vec2 from, engine::Vec2 to, std::function<void()> onArrival,
                 double seconds, int pause);
    void showSpace(int effectId, engine::Vec2 point);
    void shakeScene();
    void showLastHitted(int cell);

    // --- field control ---
    void pauseFly();
    void resumeFly();
    void addFly(engine::NodePtr node, int pause);
    void addEffect(engine::NodePtr node);
    // Shows the exit button and stops the frame tick.
    void gameover();
    // The time scale of the chosen speed: gameSpeed x g_speed.
    double chosenTimeScale() const;
    // Back to the chosen speed (after the final-blow zoom).
    void restoreChosenSpeed();

    // The skill button of the first card of that partner family (0: the lead hero), or null
    // after skipping the tutorial's event.
    ui::Button* getGuideTarget(int heroId) override;

    // Whole minutes and seconds of the time left, "%02d:%02d"; never below 00:00.
    static std::string clockText(double millisecondsLeft);

    bool isState(std::string_view state) const { return getState() == state; }

    // --- fields ---
    bool bShaked = false;
    // The final-blow zoom forbids shakes for the rest of the scene; a running shake's end
    // clears bShaked only.
    bool bShakeLocked = false;
    bool bPause = false;
    int pauseCount = 0;
    bool bHaveDialogue = false;
    bool bshowLastHitteded = false;
    std::map<int, std::shared_ptr<clsBattleObject>> battleObjects;
    int curBattle = 1;
    int totalBattle = 1;
    int dialogueIndex = 1;
    double localTimer = 0;
    int actionCount = 0;
    bool bStartFighting = false;
    bool bEverythingReady = false;
    bool bBossBattle = false;
    // The battle built its next wave in a step: held until the frame has seen it, since the
    // battle's own flag ends at its next step.
    bool bNewCheckpoint = false;
    bool bSkipped = false;

    std::map<int, ui::Widget*> panels;
    // Absent until the result is known.
    std::optional<ResultInfo> resultInfo;
    BattleKindTag type;
    clsBattle* battle = nullptr;
    engine::EntryHandle scheduleID = 0;
    engine::EntryHandle battleScheduleID = 0;
    ui::WidgetPtr ui;
    engine::NodePtr gridNode;
    engine::NodePtr flyLayer;
    engine::NodePtr flyLayerMax;
    engine::NodePtr effectLayer;
    ui::Widget* shade = nullptr;
    engine::NodePtr spaceLayer;
    ui::Button* btn_zidong = nullptr;
    ui::Button* btn_jiasu = nullptr;
    ui::Button* btn_tiaoguo = nullptr;
    ui::Button* btnExit = nullptr;
    ui::TextLabel* localTime = nullptr;
    ui::TextLabel* serviceTime = nullptr;

protected:
    // The card class of the unit: boss, elite, NPC or partner by its NPC row's type.
    static std::shared_ptr<clsBattleObject> makeCard(const clsBattleEntity& unit);
    // A card for the unit, centred on the cell's panel and kept in battleObjects.
    clsBattleObject& placeCard(int cell, ui::Widget& panel, clsBattleEntity& unit);
    void init();
    void initBaseData();
    void initUI();
    void cardLayout(ui::Widget& root);
    void initBattleObjects();
    // The background sprite of the path with its overlay armature, on gridNode.
    void showBackground(const std::string& path);
    void startFighting();
    void onEnter() override;
    void onCleanup() override;

private:
    void initStateMachine();
    void initButtons();
    void applyAutoUseSkill();
    void refreshSpeedTexture();
    void onAutoButton();
    void onSpeedButton();
    void onSkipButton();
    void onFightingEntered();
    bool typeIs(std::string_view name) const;
    static engine::Vec2 windowCentre();
    void showBanner();
    void showExit();
    void leaveBattle();
    // The result page (or leaving without a record).
    void showResult();
    void updateClock(double dt);
    void watchCheckAwait();

    // The check's await was seen pending; its end without a result means no answer comes.
    bool bCheckAwaited = false;
};

// Diagnostics.
clsBattlescene* GetBattleScene();
clsBattleObject* GetBattleObject(int cell);
void ShowBattleObjectState();
