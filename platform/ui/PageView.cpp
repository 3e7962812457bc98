/*
 * Keeps the pages in a row inside the inner container and moves that container so that one page
 * fills the view. current_ is the page shown or being turned to, told_ the last index the listener
 * needs no news of. settle() picks the target after a drag, scrollToPage() lets the two differ and
 * starts the motion, and onMotionEnded() compares them to report the arrival.
 */
#include "platform/ui/PageView.h"

#include <algorithm>

namespace ui {

std::shared_ptr<PageView> PageView::create(engine::Size viewSize) {
    auto v = std::make_shared<PageView>();
    v->setContentSize(viewSize);
    return v;
}

PageView::PageView() : ScrollView(WidgetKind::PageView) {
    setDirection(ScrollDirection::Horizontal);
}

void PageView::addPage(PanelPtr page) {
    insertPage(std::move(page), pages_.size());
}

void PageView::insertPage(PanelPtr page, std::size_t index) {
    if (!page) {
        return;
    }
    index = std::min(index, pages_.size());
    innerContainer().addChild(page);
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), std::move(page));
    // An insert at or before the current page shifts it: with page 1 current, inserting at 0 makes
    // it 2. told_ follows, so renumbering is not announced. The first page of an empty view keeps
    // index 0.
    if (pages_.size() > 1 && index <= current_) {
        ++current_;
        told_ = current_;
    }
    arrangePages();
}

void PageView::removePageAtIndex(std::size_t index) {
    if (index >= pages_.size()) {
        return;
    }
    PanelPtr page = pages_[index];
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    page->removeFromParent();
    // Removing the current page shows the one that slides into its index, or the previous one if
    // it was last.
    if (index < current_ || current_ >= pages_.size()) {
        current_ = current_ > 0 ? current_ - 1 : 0;
        told_ = current_;
    }
    arrangePages();
}

void PageView::removeAllPages() {
    for (const auto& page : pages_) {
        page->removeFromParent();
    }
    pages_.clear();
    current_ = 0;
    told_ = 0;
    arrangePages();
}

double PageView::pageX(std::size_t index) const {
    return -static_cast<double>(index) * contentSize().width;
}

void PageView::arrangePages() {
    const engine::Size view = contentSize();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setContentSize(view);
        pages_[i]->setPosition(static_cast<double>(i) * view.width, 0);
    }
    setInnerContainerSize(
        {view.width * static_cast<double>(std::max<std::size_t>(pages_.size(), 1)), view.height});
    jumpTo({pageX(current_), 0});
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    arrangePages();
}

void PageView::setCurrentPageIndex(std::size_t index) {
    if (pages_.empty()) {
        return;
    }
    current_ = std::min(index, pages_.size() - 1);
    told_ = current_;
    jumpTo({pageX(current_), 0});
}

void PageView::scrollToPage(std::size_t index) {
    if (pages_.empty()) {
        return;
    }
    current_ = std::min(index, pages_.size() - 1);
    startMotion({pageX(current_), 0}, kTurnTime, true, Motion::Scroll);
}

void PageView::settle() {
    const double width = contentSize().width;
    if (pages_.empty() || width <= 0) {
        return;
    }
    // How far the pages moved from the current one, in page widths; left is positive.
    const double moved = (pageX(current_) - innerContainerPosition().x) / width;
    std::size_t target = current_;
    // Turns by one page at most. With width 300 and page 1 current, the container rests at -300;
    // at -390 moved is 0.3 and page 2 follows, at -360 it is 0.2 and the page returns.
    if (moved > kTurnFraction && current_ + 1 < pages_.size()) {
        target = current_ + 1;
    } else if (moved < -kTurnFraction && current_ > 0) {
        target = current_ - 1;
    }
    scrollToPage(target);
}

void PageView::onMotionEnded() {
    if (told_ != current_) {
        told_ = current_;
        // Calls a copy, so the listener may replace itself while it runs.
        if (TurnListener listener = turnListener_) {
            listener(*this, current_);
        }
    }
}

} // namespace ui
