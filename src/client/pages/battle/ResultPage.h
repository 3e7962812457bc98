#pragma once

// The outcome of a finished battle over the battle scene, revealed step by step: the header,
// up to three partner portraits, the stars, the reward counters and the block of the battle's
// kind. A tap from 0.4 s after the body rose fast-forwards the rest (the scheduler runs 100
// times as fast until the reveal ends); the tap after the reveal opens the level-up page when
// the lead hero went up, and otherwise leaves the battle. Leaving is taken once.
//
// The page adds itself to the running scene at z-order 100 (tag kTagResultPage), without the
// page manager. The kinds (win, fail, damage) differ in layout, sound and kind block.

#include "client/pages/BasePage.h"
#include "client/pages/battle/ResultInfo.h"
#include "client/utils/WidgetPath.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

// Shows the page of the record over the running battle scene: the damage page for the world
// boss, the expel battle and the clan boss; for every other kind (PVE when the record names
// none) the win page for a win and the fail page for anything else, a record without a
// result included.
void ShowResultPage(const ResultInfo& resultInfo);

class clsResultPage : public clsBasePage {
public:
    static constexpr int kZOrder = 100;
    // The time scale of a fast-forwarded reveal.
    static constexpr double kFastForward = 100;

    clsResultPage(std::string layout, ResultInfo resultInfo);

    // Adds the page to the running scene and starts the reveal.
    void show() override;
    void showContent();
    // Fast-forwards the rest of the reveal; nothing once it has finished.
    void showAllResult();
    // Shakes the content sideways for 0.14 s.
    void shadePage();

    const ResultInfo& resultInfo() const { return resultInfo_; }
    bool isWin() const { return isWin_; }
    bool bFirstEnter() const { return bFirstEnter_; }
    bool bSkipShow() const { return bSkipShow_; }
    bool bShowAllResult() const { return bShowAllResult_; }
    bool bShaked() const { return bShaked_; }
    // The record's kind, PVE when it names none.
    BattleType battleType() const { return resultInfo_.type.value_or(BattleType::PVE); }

protected:
    // The kind's sound as the page enters, the music stopped.
    virtual const char* enterSound() const = 0;
    // Shows the kind's block, then calls finishReveal (at once or after its own delay).
    virtual void showKindBlock() = 0;

    void finishReveal();
    // Leaves the battle once; whenCovered runs under the cover after the pop.
    void leave(std::function<void()> whenCovered = {});
    // The kind block's panel, img_bg/img_ditu, and a path below it.
    static WidgetPath inBlock(std::initializer_list<std::string> names);

    void onEnter() override;
    void onCleanup() override;

    ResultInfo resultInfo_;
    ui::Widget* img_head = nullptr;

private:
    void onTap();
    void dropContent();
    void showPortraits();
    void showStars();
    void riseContent();
    void showCounters();
    void after(double seconds, std::function<void()> step);

    bool isWin_ = false;
    bool bFirstEnter_ = false;
    bool bSkipShow_ = false;
    bool bShowAllResult_ = false;
    bool bShaked_ = false;
    bool leaving_ = false;
    std::optional<engine::Vec2> bodyHome_;
    std::optional<engine::Vec2> shakeHome_;
};
