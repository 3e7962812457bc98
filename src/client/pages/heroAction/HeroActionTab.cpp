/*
 * Gives the cultivation tabs their way back to the surrounding screen and a shared route for
 * picking a partner. A pick is redrawn on the tab first and then stored in the shell, so the other
 * tabs can start from it.
 */
#include "client/pages/heroAction/HeroActionTab.h"

#include "client/pages/heroAction/HeroActionPage.h"
#include "client/user/ClientUser.h"
#include "common/logic/define/Tags.h"

clsHeroActionPage* clsHeroActionTab::shell() const {
    engine::Node* node = parent();
    // Two steps up from the direct parent: `pnl_xinxi`, then the layout root, then the shell. A
    // shorter chain ends as nullptr.
    for (int up = 1; node != nullptr && up < 3; ++up) {
        node = node->parent();
    }
    if (node == nullptr || node->tag() != kTagHeroActionPage) {
        return nullptr;
    }
    return dynamic_cast<clsHeroActionPage*>(node);
}

void clsHeroActionTab::shareWithShell(const OwnedHero& partner) const {
    if (clsHeroActionPage* screen = shell()) {
        screen->setData(&partner);
    }
}

void clsHeroActionTab::showPartnerPicker(BagOperationType pickerKind, std::optional<InstanceId> top) {
    auto picker = std::make_shared<clsBagOperationPage>(pickerKind);
    if (top) {
        picker->setTopItemID(*top);
    }
    picker->addEventListenerBagOperationPage(
        BagHeroPickListener([self = handle(), this](HeroBagEvent, const OwnedHero& picked) {
            // The listener's record may be the picker's copy: share the player record's own.
            const auto owned = g_User.heros.find(picked.id);
            // Tested before initView, because `this` may no longer exist when the picker answers.
            if (self.expired() || owned == g_User.heros.end()) {
                return;
            }
            initView(&owned->second);
            shareWithShell(owned->second);
        }));
    picker->show();
}
