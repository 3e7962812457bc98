#include "client/pages/heroAction/HeroActionTab.h"

#include "client/pages/heroAction/HeroActionPage.h"
#include "common/logic/define/Tags.h"

clsHeroActionPage* clsHeroActionTab::shell() const {
    engine::Node* node = parent();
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
