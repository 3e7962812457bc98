#pragma once

// The main hub: the player panel, the feature and event buttons, the expanding menu, the chat
// bar, the marquee along the top edge and the world map with its twelve buildings. Every
// full-screen feature page is a child of this scene and hides its widget tree while open
// (hideUI / showUI); battle scenes are pushed above it and popped back to it.
//
// The hub is reached through GetMainScene(), a weak handle: it gives nothing once the hub is
// cleaned up (a return to login, a newer hub), so no late call reaches a destroyed hub.

#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/scene/TransitionScene.h"
#include "client/scene/main/EventCountdown.h"
#include "client/scene/main/HubMenu.h"
#include "client/scene/main/WorldMapDrag.h"
#include "client/user/RecordReminders.h"
#include "client/utils/WidgetPath.h"
#include "client/utils/guide/GuideHooks.h"
#include "platform/engine/Armature.h"
#include "platform/ui/Widget.h"

#include <memory>

class clsRichText;
struct HubEntry;

class clsMainScene : public clsTransitionScene,
                     public RecordReminders,
                     public IconView,
                     public GuideLayoutOwner,
                     public GuideSkipScene {
public:
    static constexpr const char* kClassName = "mainscene";
    static constexpr const char* kLayout = "res/UI/ui_mainscene.json";
    static constexpr const char* kMarqueeLayout = "res/UI/ui_gonggao.json";
    static constexpr const char* kEndGuideLayout = "res/UI/ui_endguide.json";
    static constexpr const char* kCommonAtlas = "res/UI/ui_common1.plist";
    static constexpr const char* kCommonTexture = "res/UI/ui_common1.png";
    static constexpr const char* kMusic = "BGM_Main";
    static constexpr double kMarqueeHeight = 50;
    static constexpr int kMarqueeTextTag = 1;
    // The campaign finger hint shows up to this level while nothing is guided.
    static constexpr int kFingerHintLevel = 10;
    static constexpr int kTipSkipTutorial = 1051;

    // Builds the hub; the caller replaces the running scene with it.
    static std::shared_ptr<clsMainScene> create();
    clsMainScene();
    ~clsMainScene() override;

    const char* className() const { return kClassName; }

    void hideUI();
    void showUI();
    // Redraws the player panel.
    void update() override;
    void refreshIcon() override;
    // One frame: the texture purge, the finger hint, the three countdowns.
    void onTick(double dt);
    // The next marquee line; the one after it follows 10 s later.
    void showNotice();
    void rechargeAwardTime() { rechargeCountdown_.step(); }
    void turntableAwardTime() { turntableCountdown_.step(); }
    void gemTurntableAwardTime() { gemTurntableCountdown_.step(); }
    void newYearAwardShow();
    // The chat bar slides back up (the prize wheel's page, when it closes).
    void showChat();

    ui::Widget& uiRoot() const override { return *ui_; }
    ui::Widget& endGuide() const override { return *endGuide_; }
    WorldMapDrag& worldMap() const { return *worldMap_; }
    HubMenu& menu() const { return *menu_; }
    // The marquee bar along the top edge; pages that cover it raise it for as long as they
    // are open.
    ui::Widget& marqueeBar() const { return *gonggao_; }
    // The finger hint on the campaign building, once made.
    engine::Armature* fingerHint() const { return fingerHint_.get(); }

    // --- the red dots: each rule marks its button or building from the player record ---
    // Every rule but remindCompound, in their fixed order.
    void remindButton() override;
    void remindTask();
    void remindLoginAward();
    void remindCollecttion();
    void remindCompound() override;
    void remindItemCanUse() override;
    void remindActivity();
    void remindBattleRecord();
    void remindRecruit() override;
    void remindBuyGift();
    void remindTurnTable();
    void remindGemTurnTable();
    void remindExplore();
    void remindFaction();
    void remindEquip() override;

    // The three flags that share the menu's dot.
    bool isRemindCollecttion = false;
    bool isRemindCompound = false;
    bool isRemindItemUse = false;

protected:
    // Builds a hub of a class derived from this one (tests).
    template <class Hub>
    static std::shared_ptr<Hub> make() {
        auto hub = std::make_shared<Hub>();
        hub->construct();
        return hub;
    }

    void onEnter() override;
    void onCleanup() override;

private:
    void construct();
    void buildMarquee();
    void buildEndGuide();
    void wireEntries();
    void wireEntry(const HubEntry& entry);
    void tapEntry(const HubEntry& entry);
    void buildEventButtons();
    void buildWorldMap();
    void animateBuildings();
    void addCranes(engine::Node& world);
    void listenToMapTouches(engine::Node& world);
    void updateFingerHint();
    void refreshMenuDots();
    // The marker image on the node at the path when lit, none otherwise.
    void markNode(const WidgetPath& path, bool lit, double xOfWidth, double yOfHeight, double x = 0);

    ui::WidgetPtr ui_;
    ui::WidgetPtr gonggao_;
    ui::WidgetPtr endGuide_;
    std::shared_ptr<clsRichText> marqueeText_;
    engine::NodePtr commonTexture_;
    std::unique_ptr<WorldMapDrag> worldMap_;
    std::unique_ptr<HubMenu> menu_;
    engine::ArmaturePtr fingerHint_;
    EventCountdown rechargeCountdown_;
    EventCountdown turntableCountdown_;
    EventCountdown gemTurntableCountdown_;
    engine::EntryHandle scheduleID = 0;
    engine::EntryHandle marqueeAction_ = 0;
};

// The hub built last, while it lives; nullptr before the first and after its cleanup.
clsMainScene* GetMainScene();
