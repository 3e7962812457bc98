/*
 * Shows the cultivation page by its tag through the page manager.
 */
#include "client/pages/heroInfo/HeroAction.h"

#include "client/pages/PageManager.h"
#include "common/logic/define/Tags.h"

void openHeroAction(HeroActionTab, const OwnedHero&) {
    GetPageManager().showTagPage(kTagHeroActionPage);
}
