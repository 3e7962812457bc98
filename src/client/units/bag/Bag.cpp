/*
 * Shows a long list page by page through a fixed set of row buttons that are refilled instead of
 * made anew. initBase binds the layout and wires the events, and initWithFile must name the row
 * layout before any row can be filled. updateItems runs the cycle: refresh the content, work out
 * the page's slice, lay out and fill the rows, update the labels. Turning a page changes
 * currentPageIndex_ and goes through the same cycle, then replays the showing effect and returns
 * to the top.
 */
#include "client/units/bag/Bag.h"

#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "platform/host/core/Log.h"

#include <algorithm>

namespace {

constexpr double kSliderScrollSeconds = 0.1;
constexpr int kRowContentZOrder = 2;

} // namespace

// Needs a bag already owned by a shared_ptr, so initBase, which gets here through wire, cannot be
// called from a constructor.
std::weak_ptr<clsBag> clsBag::weakSelf() {
    return std::static_pointer_cast<clsBag>(shared_from_this());
}

bool clsBag::initBase(engine::Size viewSize) {
    viewSize_ = viewSize;
    setContentSize(viewSize);
    ui_ = createwidget(kLayoutPath);
    if (!ui_) {
        host::logLine("bag: no list layout " + std::string(kLayoutPath));
        return false;
    }
    auto* background = getwidget(ui_.get(), "img_ditu");
    scrollview_ = getwidget<ui::ScrollView>(ui_.get(), "slv_container");
    slider_ = getwidget<ui::Slider>(ui_.get(), "sld_progress");
    tipUp_ = getwidget(ui_.get(), "img_tip_up");
    tipDown_ = getwidget(ui_.get(), "img_tip_down");
    if (background == nullptr || scrollview_ == nullptr || slider_ == nullptr || tipUp_ == nullptr ||
        tipDown_ == nullptr) {
        host::logLine("bag: " + std::string(kLayoutPath) + " lacks a widget of the list");
        // A null ui_ marks the bag as not set up: updateItems, setPage and both page turns test it
        // and do nothing.
        ui_.reset();
        return false;
    }
    for (int i = 1; i <= kRowsPerPage; ++i) {
        auto* row = getwidget<ui::Button>(ui_.get(), {"slv_container", "btn_item" + std::to_string(i)});
        if (row == nullptr) {
            host::logLine("bag: " + std::string(kLayoutPath) + " lacks btn_item" + std::to_string(i));
            ui_.reset();
            return false;
        }
        uiItems_.emplace_back(i, *row);
    }
    ui_->setContentSize(viewSize);
    background->setContentSize(viewSize);
    background->setPosition(viewSize.width / 2, viewSize.height / 2);
    scrollview_->setContentSize({viewSize.width, viewSize.height - kControlStripHeight});
    addChild(ui_);
    wire();
    hidePullHints();
    showPageLabels();
    return true;
}

void clsBag::wire() {
    ::setCascadeOpacityEnabled(*ui_);
    // The listeners hold the bag weakly because the bag owns the widgets that store them; a strong
    // pointer would be a cycle that keeps the bag alive.
    const std::weak_ptr<clsBag> self = weakSelf();
    for (BagRow& row : uiItems_) {
        ::setCascadeOpacityEnabled(row.widget());
        addButtonEvent(row.widget(), {});
    }
    if (auto* front = getwidget<ui::Button>(ui_.get(), "btn_frontpage")) {
        addTouchEndEvent(*front, [self](ui::Widget&) {
            if (auto bag = self.lock()) {
                bag->turnRrontPage();
            }
        });
    }
    if (auto* next = getwidget<ui::Button>(ui_.get(), "btn_nextpage")) {
        addTouchEndEvent(*next, [self](ui::Widget&) {
            if (auto bag = self.lock()) {
                bag->turnNextPage();
            }
        });
    }
    slider_->setTouchEnabled(true);
    slider_->addPercentListener([self](ui::Slider&, double percent) {
        if (auto bag = self.lock()) {
            bag->scrollview_->scrollToPercentVertical(percent, kSliderScrollSeconds, true);
        }
    });
    scrollview_->addScrollListener([self](ui::ScrollView&, ui::ScrollEvent event) {
        if (auto bag = self.lock()) {
            bag->onScroll(event);
        }
    });
}

void clsBag::initWithFile(std::string rowLayoutPath) {
    rowLayout_ = std::move(rowLayoutPath);
}

bool clsBag::buildRow(BagRow& row) {
    // A row's content is built at its first use and kept for later pages. After a failure it stays
    // null, so the next layout tries again.
    if (row.content_) {
        return true;
    }
    row.content_ = createwidget(rowLayout_);
    if (!row.content_) {
        return false;
    }
    row.content_->setPosition(0, 0);
    ::setCascadeOpacityEnabled(*row.content_, true);
    row.widget().addChild(row.content_, kRowContentZOrder);
    return true;
}

// Also renews maxPageNum_ and hadNum_, which the labels and page turns read. If a page held 10
// rows, 23 entries would make 3 pages, and page 3 would be the range {20, 3}.
BagPageRange clsBag::pageRange() {
    const std::size_t n = contentSize();
    // An empty list is one empty page, so a list that has been emptied steps back to page 1.
    maxPageNum_ = std::max(1, static_cast<int>((n + kRowsPerPage - 1) / kRowsPerPage));
    hadNum_ = n;
    const std::size_t first = static_cast<std::size_t>(currentPageIndex_ - 1) * kRowsPerPage;
    if (first >= n) {
        return {first, 0};
    }
    return {first, std::min<std::size_t>(kRowsPerPage, n - first)};
}

void clsBag::updateItems() {
    if (!ui_) {
        return;
    }
    refreshContent();
    const BagPageRange range = pageRange();
    // The list has shrunk and this page no longer exists. The turn calls updateItems again, so the
    // bag steps back one page at a time until it reaches one that exists; the rows are laid out by
    // then, hence the return.
    if (range.count == 0 && currentPageIndex_ > maxPageNum_) {
        turnRrontPage();
        return;
    }
    layoutRows(range.count, range.first);
    showPageLabels();
}

void clsBag::layoutRows(std::size_t entries, std::size_t first) {
    const engine::Size view = scrollview_->contentSize();
    const auto k = static_cast<double>(entries);
    // There is a gap above, below and between rows: 3 rows of 100 with gaps of 10 need 340. The
    // view's height is the minimum, so that a short list still starts at the top.
    const double innerHeight = std::max(k * kRowHeight + (k + 1) * kRowSpacing, view.height);
    scrollview_->setInnerContainerSize({view.width, innerHeight});
    for (BagRow& row : uiItems_) {
        const auto i = static_cast<std::size_t>(row.index());
        // Heights count from the bottom, so rows are measured down from innerHeight: in the 340
        // example, row 1 is centred at 280 and row 3 at 60.
        row.home_ = {view.width / 2,
                     innerHeight - (kRowSpacing + kRowHeight / 2 + (i - 1) * (kRowHeight + kRowSpacing))};
        row.widget().setPosition(row.home_);
        // The button may still carry bindings for the entry it showed before.
        row.clearBindings();
        if (i > entries || !buildRow(row)) {
            row.entry_.reset();
            row.widget().setVisible(false);
            continue;
        }
        // Row numbers start at 1 and entries at 0: row 1 of a page that begins at entry 20 shows
        // entry 20. This is set before updateItem fills the row.
        row.entry_ = first + i - 1;
        row.widget().setVisible(true);
        updateItem(row);
    }
}

void clsBag::showPageLabels() {
    setNumberValue(ui_.get(), "lba_num", static_cast<double>(hadNum_));
    setNumberValue(ui_.get(), "lba_page",
                   std::to_string(currentPageIndex_) + "/" + std::to_string(maxPageNum_));
}

void clsBag::setPage(int page) {
    if (!ui_) {
        return;
    }
    // The limit is the page count from the last update; updateItems then counts again and steps
    // back if the list has become shorter.
    currentPageIndex_ = std::clamp(page, 1, maxPageNum_);
    updateItems();
    showWithType(BagShowType::ScaleIn);
    slider_->setPercent(0);
    scrollview_->jumpToTop();
    hidePullHints();
}

void clsBag::turnRrontPage() {
    if (!ui_ || currentPageIndex_ <= 1) {
        return;
    }
    --currentPageIndex_;
    showPageLabels();
    updateItems();
    afterTurn();
}

void clsBag::turnNextPage() {
    // Entries added since the last updateItems do not count here yet, as maxPageNum_ is renewed
    // only there.
    if (!ui_ || currentPageIndex_ >= maxPageNum_) {
        return;
    }
    ++currentPageIndex_;
    showPageLabels();
    updateItems();
    afterTurn();
}

// Runs after the rows are refilled, so the effect plays on the new page. setPage has the same
// steps of its own, without the sound.
void clsBag::afterTurn() {
    showWithType(BagShowType::ScaleIn);
    slider_->setPercent(0);
    scrollview_->jumpToTop();
    playSoundEfc(kTurnSound);
    hidePullHints();
}
