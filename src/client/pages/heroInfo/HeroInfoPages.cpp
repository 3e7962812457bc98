/*
 * Connects the partner icons' card opener to the partner page, and the collection tag to a factory
 * that makes a new collection page on each call.
 */
#include "client/pages/heroInfo/HeroInfoPages.h"

#include "client/pages/PageManager.h"
#include "client/pages/heroInfo/CollectionPage.h"
#include "client/pages/heroInfo/HeroInfoPage.h"
#include "client/utils/icon/IconCards.h"

void registerHeroInfoPages() {
    iconCardOpeners().heroInfo = [](HeroInfoArgs args, int zOrder) {
        clsHeroInfoPage::open(std::move(args), zOrder);
    };
    GetPageManager().registerTagPage(kTagCollectionPage, [] { return std::make_shared<clsCollection>(); });
}
