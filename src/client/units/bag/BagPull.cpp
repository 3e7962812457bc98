// The slider that follows the scroll position, and pulling past an edge to turn the page.

#include "client/units/bag/Bag.h"

#include <cmath>

double bagScrollPercent(double y, double viewHeight, double innerHeight) {
    const double range = innerHeight - viewHeight;
    if (!(range > 0)) {
        return 0;
    }
    return ui::clampPercent((y - (viewHeight - innerHeight)) * 100 / range);
}

void clsBag::onScroll(ui::ScrollEvent event) {
    const double y = scrollview_->innerContainerPosition().y;
    switch (event) {
    case ui::ScrollEvent::DragBegan:
        // Each drag arms the turn anew.
        previousY_ = y;
        stillMoves_ = 0;
        armed_ = false;
        break;
    case ui::ScrollEvent::DragMoved:
        if (scrollview_->isEnterEdge()) {
            stillMoves_ = std::abs(y - previousY_) < kStillMove ? stillMoves_ + 1 : 0;
            if (stillMoves_ >= kStillMovesToArm) {
                armed_ = true;
            }
            showPullHint();
        } else {
            // Back inside the edges: the hint goes, and with it the turn it promised.
            stillMoves_ = 0;
            armed_ = false;
            hidePullHints();
        }
        previousY_ = y;
        break;
    case ui::ScrollEvent::Scrolling:
        followScroll();
        if (scrollview_->isEnterEdge()) {
            showPullHint();
        } else {
            hidePullHints();
        }
        break;
    case ui::ScrollEvent::BounceTop:
    case ui::ScrollEvent::BounceBottom: {
        const bool turn = armed_;
        armed_ = false;
        stillMoves_ = 0;
        hidePullHints();
        if (turn && event == ui::ScrollEvent::BounceTop) {
            turnRrontPage();
        } else if (turn) {
            turnNextPage();
        }
        break;
    }
    default:
        break;
    }
}

void clsBag::followScroll() {
    const double viewHeight = scrollview_->contentSize().height;
    const double innerHeight = scrollview_->innerContainerSize().height;
    slider_->setPercent(bagScrollPercent(scrollview_->innerContainerPosition().y, viewHeight, innerHeight));
}

void clsBag::showPullHint() {
    const double viewHeight = scrollview_->contentSize().height;
    const double innerHeight = scrollview_->innerContainerSize().height;
    // Pulled down past the top, the previous page is there; pulled up past the bottom, the
    // next one.
    const bool pastTop = scrollview_->innerContainerPosition().y < viewHeight - innerHeight;
    tipUp_->setVisible(pastTop && currentPageIndex_ > 1);
    tipDown_->setVisible(!pastTop && currentPageIndex_ < maxPageNum_);
}

void clsBag::hidePullHints() {
    tipUp_->setVisible(false);
    tipDown_->setVisible(false);
}
