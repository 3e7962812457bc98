// The line-up's own touch handling: the six position widgets take raw touches (no debounce,
// no click sound) that drag a partner onto another position or tap a position open.

#include "client/pages/hero/LineupPage.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/guide/GuideManager.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Touch.h"

using engine::callFunc;
using engine::delayTime;
using engine::moveTo;
using engine::scaleTo;
using engine::sequence;

// The callback is bound to a widget index, not to a position. Swaps change which widget stands on
// a position, so heros_ has to be consulted to get from one to the other.
void clsLineupPage::bindTouches(int widget) {
    widgets_[widget]->setTouchCallback(
        [this, widget](engine::Node& node, engine::TouchPhase phase, const engine::Touch& touch) {
            const bool intercepted = eventIntercept(static_cast<ui::Widget&>(node));
            // Ended and Cancelled must pass even when intercepted. Otherwise touching_ and dragOn_
            // would stay set and touchBegan would turn down every later touch.
            if (intercepted && phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Cancelled) {
                return;
            }
            switch (phase) {
            case engine::TouchPhase::Began:
                touchBegan(widget, touch.location);
                break;
            case engine::TouchPhase::Moved:
                touchMoved(widget, touch.location);
                break;
            case engine::TouchPhase::Ended:
                // An end the tutorial blocks still lets the drag fall back.
                touchEnded(widget, touch.location, intercepted);
                break;
            case engine::TouchPhase::Cancelled:
                touchEnded(widget, touch.location, true);
                break;
            }
        });
}

// Takes a position, looks up the widget standing there through heros_, and tests the point against
// a box around it in world space. The node's position is taken as its centre: a 100 by 80 widget
// at (300, 200) covers x 250 to 350 and y 160 to 240. The drag scale is not counted in.
bool clsLineupPage::holdsPoint(int position, engine::Vec2 point) const {
    const ui::Widget* node = widgets_[heros_[position]];
    if (node == nullptr || node->parent() == nullptr) {
        return false;
    }
    const engine::Vec2 centre = node->parent()->convertToWorldSpace(node->position());
    const engine::Size size = node->contentSize();
    return engine::Rect{{centre.x - size.width / 2, centre.y - size.height / 2}, size}.contains(point);
}

void clsLineupPage::touchBegan(int widget, engine::Vec2 point) {
    // One touch at a time: one that begins while a drag is on or settling would take over
    // the shared drag and leave the first partner off its place.
    if (touching_ || dragOn_) {
        return;
    }
    touching_ = widget;
    lastPoint_ = point;
    // Counted afresh for each touch, since touchEnded tells a tap from a drag by this number.
    moves_[widget] = 0;
    for (int i = 0; i < kPositions; ++i) {
        // The dragged partner is found by the point, not by the touched widget's index. An empty
        // position starts no drag, but touching_ is set already, so the touch can still end as a
        // tap.
        if (holdsPoint(i, point) && heroInfo_[heros_[i]]) {
            dragged_ = i;
            dragOn_ = true;
            ui::Widget* node = widgets_[heros_[i]];
            node->runAction(scaleTo(kDragSeconds, kDragScale));
            // Lifts the partner above the others while it is dragged; drop() puts every widget
            // back to order 0.
            node->setLocalZOrder(kDragZOrder + i + 1);
            return;
        }
    }
}

void clsLineupPage::touchMoved(int widget, engine::Vec2 point) {
    if (touching_ != widget) {
        return;
    }
    // Counts move events, not distance, and does so on an empty position too.
    ++moves_[widget];
    if (dragged_) {
        ui::Widget* node = widgets_[heros_[*dragged_]];
        // Moves by the step since the last event, so the partner keeps its offset from the finger
        // instead of jumping its centre under it.
        node->setPosition(node->position() + (point - lastPoint_));
        lastPoint_ = point;
    }
}

void clsLineupPage::touchEnded(int widget, engine::Vec2 point, bool cancelled) {
    if (touching_ != widget) {
        return;
    }
    // Only the touch is released here. After a drag dragOn_ stays set until the widgets have
    // settled, and until then touchBegan accepts nothing new.
    touching_.reset();
    if (dragged_) {
        drop(point, cancelled);
    }
    // A cancelled touch (the system took it) is no tap either.
    // During a line-up stage of the tutorial only the asked swap acts.
    if (cancelled || moves_[widget] >= kTapMoveLimit ||
        GetGuideManager().getCurrentStageConditionType() == GuideType::LINEUP) {
        return;
    }
    tap(widget);
}

// Ends a drag by swapping two positions or by sending the partner back. The target is the first
// other position that holds the point, empty ones included; a cancelled touch skips the search and
// so always falls back.
void clsLineupPage::drop(engine::Vec2 point, bool cancelled) {
    const int from = *dragged_;
    dragged_.reset();
    std::optional<int> target;
    for (int i = 0; i < kPositions && !cancelled && !target; ++i) {
        if (i != from && holdsPoint(i, point)) {
            target = i;
        }
    }
    ui::Widget* dragged = widgets_[heros_[from]];
    // The target is tested first because the guide condition dereferences it. The guide counts
    // positions from 1, so a drag from index 0 to index 3 is checked as the swap 1 to 4.
    if (!target ||
        !GetGuideManager().checkGuideCondition({GuideType::LINEUP, 0, GuideSwap{from + 1, *target + 1}})) {
        dragged->runAction(moveTo(kDragSeconds, positions_[from]));
    } else {
        ui::Widget* other = widgets_[heros_[*target]];
        dragged->runAction(moveTo(kDragSeconds, positions_[*target]));
        other->runAction(moveTo(kDragSeconds, positions_[from]));
        // Only the position table changes; widgets_ and heroInfo_ keep their indices. With heros_
        // at 0,1,2,3,4,5, a swap of positions 0 and 3 gives 3,1,2,0,4,5. Both widgets were looked
        // up above, before the swap, so each moves to the right place.
        std::swap(heros_[from], heros_[*target]);
        unsent_ = true;
        if (GetGuideManager().getCurrentStageConditionType() == GuideType::LINEUP) {
            GetGuideManager().onMsgRecieved(GuideMsgFlag::LINEUP);
        }
    }
    // Waits as long as the moves take, then resets scale and order on all widgets, whichever took
    // part. Clearing dragOn_ last opens the page to the next touch.
    runAction(sequence(delayTime(kDragSeconds), callFunc([this] {
                           for (ui::Widget* node : widgets_) {
                               if (node != nullptr) {
                                   node->setScale(1);
                                   node->setLocalZOrder(0);
                               }
                           }
                           dragOn_ = false;
                       })));
}

void clsLineupPage::tap(int widget) {
    // An occupied position opens even when the team is full, because replacing a partner adds
    // nobody. An empty one opens only below the limit: with 4 of 4 partners placed it shows the
    // tip.
    if (curHeroNum_ < maxHeroNum_ || heroInfo_[widget]) {
        if (g_bGuiding) {
            g_bGuideTargetTouchEnded = true;
        }
        changePosition(widget);
    } else {
        showTips(kTipPositionsFull);
    }
}
