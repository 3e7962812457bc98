#pragma once

// The line-up tab of the partner screen: the six team positions with the partner standing at
// each. Dragging a partner onto another position swaps the two; tapping a position opens the
// partner picker to put a partner on, change one or take one off (the worn gear moves to the
// new partner or comes off). The arrangement goes to the server when it differs from the one
// last read from the player record: after every pick, when the tab is left and when the page
// goes (docs/client.md, "The partner screen").

#include "client/pages/BasePage.h"
#include "client/units/herobag/HeroBag.h"
#include "client/user/UserEntries.h"
#include "platform/engine/Geometry.h"

#include <array>
#include <optional>

class clsLineupPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_buzhen.json";
    static constexpr int kPositions = 6;
    // Tips: the lead partner stays; every open position is filled already.
    static constexpr int kTipLeadStays = 100004;
    static constexpr int kTipPositionsFull = 100005;
    // A touch with this many moves or more is a drag, never a tap.
    static constexpr int kTapMoveLimit = 5;
    static constexpr double kDragSeconds = 0.1;
    static constexpr double kDragScale = 1.1;
    static constexpr int kDragZOrder = 10;

    clsLineupPage();

    // Redraws the six positions from the partners they hold and recounts them.
    void update() override;
    // Reads the arrangement from the player record again and redraws. An arrangement of the
    // player's that was never sent and only reorders the same partners is kept over it.
    void reset();
    // Sends the arrangement when it differs from the one last read.
    void saveLineup();

    // The position widget standing at a position (1 to 6) and the partner it holds.
    ui::Widget* positionWidget(int position) const;
    std::optional<InstanceId> heroAt(int position) const;
    int curHeroNum() const { return curHeroNum_; }
    int maxHeroNum() const { return maxHeroNum_; }

protected:
    void onCleanup() override;

private:
    using Arrangement = std::array<std::optional<InstanceId>, kPositions>;

    // --- touches (LineupTouch.cpp) ---
    void bindTouches(int widget);
    void touchBegan(int widget, engine::Vec2 point);
    void touchMoved(int widget, engine::Vec2 point);
    void touchEnded(int widget, engine::Vec2 point, bool cancelled);
    void drop(engine::Vec2 point, bool cancelled);
    void tap(int widget);
    // Whether the test rectangle of a position (0-based) holds the world point: the content
    // size of the widget standing there, centred on its world position.
    bool holdsPoint(int position, engine::Vec2 point) const;

    // --- picks ---
    void changePosition(int widget);
    void onPick(int widget, HeroBagEvent event, const OwnedHero& picked);

    Arrangement arrangement() const;
    static Arrangement teamArrangement();
    void drawPosition(int widget);

    // Widgets by name index (pnl_weizhi1 is 0), with the partner each holds.
    std::array<ui::Widget*, kPositions> widgets_{};
    std::array<std::optional<InstanceId>, kPositions> heroInfo_{};
    // For each position, the index of the widget standing there.
    std::array<int, kPositions> heros_{};
    std::array<engine::Vec2, kPositions> positions_{};
    Arrangement lastHeros_{};
    int curHeroNum_ = 0;
    int maxHeroNum_ = 0;
    // A swap made since the last send.
    bool unsent_ = false;

    // The drag, shared by the six listeners: the dragged position, on from its start until it
    // has settled, and the last touch point.
    std::optional<int> dragged_;
    bool dragOn_ = false;
    engine::Vec2 lastPoint_{};
    // The widget whose touch is followed; a touch that begins meanwhile is ignored.
    std::optional<int> touching_;
    std::array<int, kPositions> moves_{};
};
