#pragma once

// The partner list: the player's partners on the paged list, for the inventory screen
// (training and evolving buttons, a lock box per partner) and the picker page (join, leave or
// change the line-up, feed an evolution or a rebirth, select several to feed a refinement).
// Each use is a show type (HeroBagRules.h); every choice goes to one listener
// (docs/client.md, "The partner list").
//
// Owners set the ignore list, the selection, the sort and the show type, then call
// updateItems() (and showWithType(ScaleIn)) or setPage(1); the row controls follow the show
// type at that fill.

#include "client/units/bag/Bag.h"
#include "client/units/herobag/HeroBagRules.h"
#include "client/utils/tips/TipEntry.h"
#include "common/logic/config/Rows.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

enum class HeroBagEvent { HeroEnqueue = 1, HeroDequeue = 2, HeroChanged = 3, HeroTrain = 4, HeroEvolve = 5 };

struct HeroBagListener {
    // A row's button: the event and the row's partner.
    std::function<void(HeroBagEvent event, const OwnedHero& hero)> onChoice;
    // The select box changed the selection.
    std::function<void(const HeroSelection& selection)> onSelection;
};

class clsHeroBag : public clsBagOf<OwnedHero> {
public:
    static constexpr std::string_view kRowLayoutPath = "res/UI/ui_list_card.json";
    static constexpr int kIconTag = 2040;
    static constexpr double kIconScale = 0.8;
    // The select boxes stop at this many partners.
    static constexpr std::size_t kMaxSelected = 6;
    static constexpr TipId kTipSelectionFull = 20112;

    // Page 1 with every partner, then the show type Normal; nullptr (and a log line) when the
    // list layout is missing.
    static std::shared_ptr<clsHeroBag> create(engine::Size viewSize);

    // Records the sort and sorts g_User.herosArray in place, so its other readers see the
    // order until the record rebuilds the array. The Position sort records the top partner.
    void setSortType(HeroBagSortType sortType = kHeroBagSortTypePosition,
                     std::optional<InstanceId> topId = {});
    // Rebuilds the content when the type changes or force is set.
    void setShowType(int showType, bool force = false);
    void setIgnoreData(std::vector<OwnedHero> ignored);
    // The selection becomes exactly these partners.
    void setSelectedData(const std::vector<OwnedHero>& selected);
    void addEventListenerHeroBag(HeroBagListener listener);

    int getHeroCount() const;
    int bagShowType() const { return bagShowType_; }
    InstanceId topID() const { return topID_; }
    const HeroSelection& selectInfo() const { return selectInfo_; }

protected:
    void refreshContent() override { setShowType(bagShowType_, true); }
    void updateItem(BagRow& row) override;

private:
    void showIcon(ui::Widget& card, const HeroRow& row);
    void showName(ui::Widget& card, const HeroRow& row);
    void showControls(BagRow& row, const OwnedHero& hero);
    void bindControls(BagRow& row, const OwnedHero& hero);
    void toggleLock(ui::Widget& box, const OwnedHero& hero);
    void toggleSelection(ui::Widget& box, const OwnedHero& hero);
    void report(HeroBagEvent event, const OwnedHero& hero) const;

    int bagShowType_ = 0;
    HeroBagSortType sortType_ = kHeroBagSortTypePosition;
    InstanceId topID_ = 0;
    std::vector<OwnedHero> ignored_;
    HeroSelection selectInfo_;
    HeroBagListener listener_;
};
