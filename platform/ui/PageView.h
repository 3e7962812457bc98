#pragma once

// A page view: pages (panels of the view's size) side by side, one shown at a time. A
// horizontal drag moves them; when the finger lifts, the view turns to the next or the
// previous page if the drag went more than kTurnFraction of the width that way, and
// otherwise returns, over kTurnTime. The turn listener hears the new index (from 0) once the
// pages have arrived; setCurrentPageIndex jumps without telling.

#include "platform/ui/ScrollView.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace ui {

class PageView : public ScrollView {
public:
    using TurnListener = std::function<void(PageView& view, std::size_t index)>;

    static constexpr double kTurnFraction = 0.25;
    static constexpr double kTurnTime = 0.3;

    static std::shared_ptr<PageView> create(engine::Size viewSize);

    PageView();

    void addPage(PanelPtr page);
    void insertPage(PanelPtr page, std::size_t index);
    void removePageAtIndex(std::size_t index);
    void removeAllPages();
    const std::vector<PanelPtr>& pages() const { return pages_; }
    std::size_t currentPageIndex() const { return current_; }
    void setCurrentPageIndex(std::size_t index);
    // Turns to the page over kTurnTime.
    void scrollToPage(std::size_t index);
    void addTurnListener(TurnListener listener) { turnListener_ = std::move(listener); }

protected:
    void settle() override;
    void onMotionEnded() override;
    void onSizeChanged() override;

private:
    void arrangePages();
    double pageX(std::size_t index) const;

    std::vector<PanelPtr> pages_;
    std::size_t current_ = 0;
    std::size_t told_ = 0;
    TurnListener turnListener_;
};

using PageViewPtr = std::shared_ptr<PageView>;

} // namespace ui
