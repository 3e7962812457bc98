#pragma once

// The competitive hub's robbing tab: the treasures of one category of which the player holds a
// fragment, in a strip; the pieces of the selected treasure around its picture (held pieces
// bright, missing ones grey, a tap on one opening its rob targets); compounding with the pieces'
// flight and the compound overlay; protection against robbing for a token or silver, with its
// countdown; the robbing reports and the vigour.
//
// The protection clock ticks while the protection's end lies ahead and stops at 0; every redraw
// of the protection view (the page's entry, a category switch, the record push, the protection's
// answer) starts it again when a new end lies ahead, whichever of the push and the answer came
// first.

#include "client/pages/BasePage.h"
#include "common/logic/config/Rows.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Scheduler.h"

#include <memory>
#include <vector>

class clsIconManager;
class clsEffect;

class clsLootActivityPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_pvp_duobao1.json";
    static constexpr const char* kStrip = "slv_icon";
    static constexpr const char* kWorkArea = "pnl_caozuoqu";
    static constexpr int kSlots = 6;
    static constexpr double kPieceScale = 0.85;
    static constexpr double kStripGap = 15;
    static constexpr double kArrowScrollSeconds = 0.2;
    // The pieces' flight after a compound: they wait, then fly to the centre.
    static constexpr double kFlightWait = 2.0 / 3;
    static constexpr double kFlightSeconds = 1.0 / 6;
    static constexpr int kPieceEffect = 90002;
    static constexpr int kArrivalEffect = 90003;
    static constexpr int kEffectZOrder = 3;

    // The page on that category (VAR_FABAO or VAR_ZUOQI).
    explicit clsLootActivityPage(int category = VAR_FABAO);

    // The record push: the report dot and the protection view.
    void update() override;
    // Vigour label, strip and protection for the category.
    void initView(int category);
    // Lists the category's treasures and keeps or moves the selection.
    void rollView(int category);
    void chooseTreasure(int treasureId);
    // Fills the six slots with the treasure's pieces and arranges them by their number.
    void chipsView(const TreasureRow& treasure);
    // The pieces fly to the centre, the overlay opens and the strip is redrawn.
    void compoundEffect();
    // The protection's countdown and the token count.
    void updateAvoidView();
    void updateVigour();
    void remindRobRecord();

    int showType() const { return kShowType; }
    int currentItemType() const { return currentItemType_; }
    const std::vector<int>& treasureArray() const { return treasureArray_; }
    // The position of the selected treasure in the strip, 0 when it is not listed.
    int getSelectIndex() const;
    bool isProtectionClockRunning() const { return scheduleID != engine::EntryHandle{}; }

protected:
    void onEnter() override;
    void onCleanup() override;

private:
    void bindButtons();
    void selectCategory(int category);
    void controlRollView();
    void moveSelection(int step);
    void arrangeSlots(int pieces);
    void showAvoidTime();
    void buyProtection();
    void showRobReports();
    void compoundArrived();

    int kShowType = VAR_FABAO;
    std::vector<int> treasureArray_;
    std::vector<std::pair<int, engine::NodeHandle>> rollIcon_;
    engine::NodeHandle selectIcon_;
    int currentItemType_ = 0;
    const TreasureRow* treasureData_ = nullptr;
    engine::EntryHandle scheduleID{};
    // The treasure the flying pieces make: the overlay shows it even if the selection moves.
    int compounded_ = 0;
    std::vector<engine::NodeHandle> flying_;
    engine::EntryHandle arrival_{};
};
