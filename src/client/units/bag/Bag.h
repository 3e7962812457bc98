#pragma once

// The paged vertical list behind the partner, equipment and item lists: at most ten rows a
// page, two page buttons, a slider that follows the scroll position, and pulling the list
// past its top or bottom edge, holding it there until a hint shows and letting it spring
// back turns the page. The list owns paging, row layout and animation; a subclass owns the
// content (which records, in which order) and the filling of one row (docs/client.md,
// "The paged list").
//
// Made in two steps, as every closure holds the list by weak handle:
//   auto bag = std::make_shared<MyBag>();
//   bag->initBase(viewSize);
//   bag->initWithFile("res/UI/ui_list_card.json");
//   bag->setPage(1);

#include "client/scene/BaseWidget.h"
#include "client/units/bag/BagRow.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class BagShowType { InterLeaving = 1, LeftToRight = 2, RightToLeft = 3, UpToDown = 4, ScaleIn = 5 };

// Where the rows of the current page come from: content entries first .. first + count - 1.
struct BagPageRange {
    std::size_t first = 0;
    std::size_t count = 0;
};

// The slider's percent for the inner container at y (view height - inner height at the top,
// 0 at the bottom), within 0..100. Content no taller than the view is always at its top: 0.
double bagScrollPercent(double y, double viewHeight, double innerHeight);

class clsBag : public clsBaseWidget {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr double kRowWidth = 600;
    static constexpr double kRowHeight = 150;
    static constexpr double kRowSpacing = 5;
    // The strip of page controls below the scroll view.
    static constexpr double kControlStripHeight = 28;
    static constexpr std::string_view kLayoutPath = "res/UI/ui_bag.json";
    static constexpr std::string_view kTurnSound = "eft_bag_turn";
    // A pull past an edge arms the page turn after this many moves of less than kStillMove.
    static constexpr int kStillMovesToArm = 10;
    static constexpr double kStillMove = 3;

    // Loads the list layout at the view size and wires it; page 1 of 1. False (and a log
    // line) when the layout or one of its widgets is missing: the list then shows nothing.
    bool initBase(engine::Size viewSize);
    // The row layout every row shows its entry in. Rows are built from it the first time they
    // show an entry, so a page builds only the rows it shows.
    void initWithFile(std::string rowLayoutPath);

    // Refreshes content, page and rows.
    void updateItems();
    void showWithType(BagShowType type);
    // The rows leave and come back with the ScaleIn entry; the sliding types have no exit
    // of their own and only play the ScaleIn entry.
    void hideWithType(BagShowType type);
    // The rows leave, `done` runs near the end and the list fades out.
    void hide(std::function<void()> done);

    void setPage(int page);
    void turnRrontPage();
    void turnNextPage();

    int currentPageIndex() const { return currentPageIndex_; }
    int maxPageNum() const { return maxPageNum_; }
    // The number of entries at the last paging.
    std::size_t hadNum() const { return hadNum_; }
    engine::Size viewSize() const { return viewSize_; }
    std::span<BagRow> uiItems() { return uiItems_; }
    std::span<const BagRow> uiItems() const { return uiItems_; }
    // The list layout's root.
    ui::Widget* uiRoot() const { return ui_.get(); }
    ui::ScrollView* scrollview() const { return scrollview_; }
    ui::Slider* slider() const { return slider_; }

protected:
    // The page's share of the content; pages are counted again.
    BagPageRange pageRange();

    // Rebuilds the content from the player's current data: the subclass's
    // setShowType(bagShowType, true, itemsShowType).
    virtual void refreshContent() = 0;
    virtual std::size_t contentSize() const = 0;
    // Fills a row that shows an entry (its bindings of the last fill are gone).
    virtual void updateItem(BagRow& row) = 0;

private:
    std::weak_ptr<clsBag> weakSelf();
    void wire();
    void layoutRows(std::size_t entries, std::size_t first);
    bool buildRow(BagRow& row);
    void showPageLabels();
    void afterTurn();
    void enterRow(BagRow& row, BagShowType type);
    void leaveRows();

    // The pull gesture and the slider.
    void onScroll(ui::ScrollEvent event);
    void followScroll();
    void showPullHint();
    void hidePullHints();

    engine::Size viewSize_;
    int currentPageIndex_ = 1;
    int maxPageNum_ = 1;
    std::size_t hadNum_ = 0;
    std::string rowLayout_;
    std::vector<BagRow> uiItems_;
    ui::WidgetPtr ui_;
    ui::ScrollView* scrollview_ = nullptr;
    ui::Slider* slider_ = nullptr;
    engine::Node* tipUp_ = nullptr;
    engine::Node* tipDown_ = nullptr;

    double previousY_ = 0;
    int stillMoves_ = 0;
    bool armed_ = false;
};

// The list over a content of records of one type: the subclass fills `content` in
// refreshContent and reads a row's record with info(row).
template <class Info>
class clsBagOf : public clsBag {
public:
    // The entries of the current page.
    std::span<const Info> getPageContent() {
        const BagPageRange range = pageRange();
        return std::span<const Info>(content).subspan(range.first, range.count);
    }
    // The record the row shows; nullptr for a row the page leaves empty.
    const Info* info(const BagRow& row) const {
        const auto entry = row.entry();
        return entry && *entry < content.size() ? &content[*entry] : nullptr;
    }

protected:
    std::size_t contentSize() const final { return content.size(); }

    std::vector<Info> content;
};
