#pragma once

// The line-up's partner picker: a stand-in of the bag picker of the gear pages
// (clsBagOperationPage of kind kBagOperationTypeChangeHero) with its contract, over the
// partner list. It lists the partners on the bench plus the position's partner first; that
// one offers take-off and the others change, or every one put-on on an empty position. A
// partner of a family already in the team is refused and the picker stays; a pick calls the
// listener with the event and the partner and closes the picker.

#include "client/pages/BasePage.h"
#include "client/units/herobag/HeroBag.h"

#include <functional>

class clsLineupPicker : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_lineupPicker.json";
    static constexpr int kZOrder = 12;
    static constexpr TipId kTipSameFamily = 100008;
    static constexpr TipId kTipNothingToList = 100010;

    using Listener = std::function<void(HeroBagEvent event, const OwnedHero& hero)>;

    clsLineupPicker();

    // The position's partner, listed first; 0 for an empty position.
    void setTopItemID(InstanceId id) { topId_ = id; }
    void addEventListenerBagOperationPage(Listener listener) { listener_ = std::move(listener); }
    // Adds the picker to the running scene and fills its list; tip 100010 when it lists nobody.
    void show() override;

private:
    void onChoice(HeroBagEvent event, const OwnedHero& hero);

    InstanceId topId_ = 0;
    Listener listener_;
    std::shared_ptr<clsHeroBag> bag_;
};
