#pragma once

// The inventory: four main tabs (partners, equipment, treasures, items), and under the first
// three a second tab for their fragments. Each tab shows one paged list of the player's
// holdings, made on its first visit and kept; the record's updates refresh every list made so
// far. From the rows the player goes to cultivation or the forge, uses items and combines
// fragments; the sub-tab bars lead to refining, robbing and the shop. The hub's equipment
// button opens it on the partners and hides the hub's widgets; the home button closes it and
// shows them again.

#include "client/pages/BasePage.h"
#include "client/units/bag/Bag.h"

#include <array>
#include <map>
#include <memory>
#include <string>

enum BagType {
    kBagTypeHero = 1,
    kBagTypeEquipment = 2,
    kBagTypeTreasure = 3,
    kBagTypeItem = 4,
    kBagTypeHeroChip = 5,
    kBagTypeEquipmentChip = 6,
    kBagTypeTreasureChip = 7,
};

class clsBagPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_beibao.json";
    static constexpr int kListZOrder = 3;
    // The lists hang this far below the top area.
    static constexpr double kListDrop = 18;
    // The mark over a fragments sub-tab whose fragments can be combined.
    static constexpr int kNewMarkTag = 20001;
    static constexpr int kNewMarkZOrder = 10;
    static constexpr const char* kNewMarkPath = "res/UI/jiangli/img_new.png";

    explicit clsBagPage(BagType kind = kBagTypeHero);

    // Adds the page over the hub and sets the reminders.
    void show() override;
    // Refreshes every list made so far from the record, then the reminders.
    void update() override;

    // Shows the tab of that kind, making its list on first use.
    void showBag(BagType kind);
    // The main tab whose bar shows (1 to 4).
    int currentShowBag() const { return currentShowBag_; }
    // The list of the kind, nullptr before its tab was first shown.
    clsBag* bag(BagType kind) const;

    // The red dots of the main tabs and the new-marks over the fragment sub-tabs.
    void remindControl();
    void remindItemCanUse();

private:
    std::shared_ptr<clsBag> makeBag(BagType kind);
    void bindButtons();
    void onMainTab(BagType kind);
    void markFragments(const char* mainTab, const char* bar, const char* fragmentsTab, bool lit);
    void goHome();
    void openRefine();
    void openRobbing();

    int currentShowBag_;
    engine::Size bagViewSize_;
    std::array<std::shared_ptr<clsBag>, kBagTypeTreasureChip> bags_;
    // Where the new-mark of each fragments button goes, in its bar.
    std::map<std::string, engine::Vec2, std::less<>> newMarkAt_;
};
