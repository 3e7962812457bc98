#pragma once

// The catch-the-treasure game: a thrower at the bottom throws the server's gems, silver,
// chests and bombs in batches over 60 seconds of game time; a touch catches what lies in the
// square around it, and a bomb stuns the player for 2.5 s. The game's states are ready, play
// (throwing), drop end (3 s for the last objects to fall) and result (the catch reported, the
// reward shown on the result board, a touch on it closes the page).

#include "client/pages/BasePage.h"
#include "client/pages/crazyDrop/CrazyDropOrder.h"
#include "client/pages/crazyDrop/DropItem.h"
#include "platform/fsm/StateMachine.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <activity.pb.h>

class clsIconManager;

class clsCrazyDropPage : public clsBasePage, public fsm::StateHolder {
public:
    static constexpr const char* kLayout = "res/UI/ui_tianjiangyuanbao.json";
    // The answer the report awaits.
    static constexpr const char* kRewardAnswer = "crazyDropRewardResponse";
    static constexpr double kGameSeconds = 60;
    static constexpr double kTickSeconds = 0.1;
    static constexpr double kStunSeconds = 2.5;
    // From the end of throwing to the report.
    static constexpr double kResultDelay = 3;
    // The side of the square a touch catches in.
    static constexpr double kCatchSide = 160;
    static constexpr int kItemZOrder = 10;
    static constexpr int kEffectZOrder = 13;

    clsCrazyDropPage();

    // Added to the running scene.
    void show() override;
    // The caught counts.
    void update() override;
    // Starts the game of the server's counts (missing counts are 0).
    void onRecievedMsg(const crazyDropResponse& message);
    void start();
    // One step of game time, in play only.
    void onTick(double dt);
    // One batch of 2 to 4 objects, one in each column of the window.
    void createDropItem();
    // The reward: the board, the rolls, the items, the multiplier.
    void onRecievedResultMsg(const crazyDropRewardResponse& message);
    // The report was refused: the board shows nothing won and closes on a touch, so the player
    // is never held on the page.
    void onReportRefused();

    int pickuped(DropItemType type) const;
    const std::vector<DropItemType>& dropItemTypes() const { return dropItemTypes_; }
    // Position in the drop order of the next object to throw, from 1.
    int dropIndex() const { return dropIndex_; }
    double gameTime() const { return time_; }
    bool canPickup() const { return bCanPickup_; }
    bool canDestroy() const { return bCanDestroy_; }
    // The thrown objects still falling, in throw order.
    std::vector<clsDropItem*> visibleItems() const;
    engine::Vec2 throwerPosition() const { return throwerPosition_; }
    const std::optional<crazyDropResponse>& crazyDropMsg() const { return crazyDropMsg_; }

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void onchangestate(const fsm::Transition& change);
    void sendReport();
    // Catches, in throw order, the objects inside the square around the point.
    void catchAt(engine::Vec2 point);
    void pickup(clsDropItem& item);
    void playCatchEffect(DropItemType type, engine::Vec2 at);
    void land(clsDropItem& item);
    void throwItem(int column, int columns);
    void showBoard();
    void rollTo(const char* label, double goal, std::function<void()> then);
    void layOutItems();
    void applyMultiplier();
    void closeIfDone();

    int pickupedGem_ = 0;
    int pickupedGold_ = 0;
    int pickupedShit_ = 0;
    int pickupedBox_ = 0;
    int totalNum_ = 0;
    std::vector<DropItemType> dropItemTypes_;
    int dropIndex_ = 1;
    double dropSpeedLevel_ = 1;
    double time_ = 0;
    double lastTime_ = 0;
    bool bCanPickup_ = true;
    double shitStopCount_ = 0;
    bool bCanDestroy_ = false;
    std::vector<DropItemPtr> visibleItems_;
    engine::Vec2 throwerPosition_;
    std::optional<crazyDropResponse> crazyDropMsg_;
    std::optional<crazyDropRewardResponse> resultMsg_;
    std::vector<std::shared_ptr<clsIconManager>> itemIcons_;
    // What the board's two rolling counters show.
    double shownGem_ = 0;
    double shownGold_ = 0;
    engine::EntryHandle tick_{};
};
