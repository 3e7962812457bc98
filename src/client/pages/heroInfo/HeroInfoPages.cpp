#include "client/pages/heroInfo/HeroInfoPages.h"

#include "client/pages/PageManager.h"
#include "client/pages/heroInfo/CollectionPage.h"
#include "client/pages/heroInfo/HeroInfoPage.h"
#include "client/utils/icon/IconCards.h"

void registerHeroInfoPages() {
    // An icon passes the player's partner of its type when it asks for one: a view of it, or
    // else a preview of the type.
    iconCardOpeners().heroInfo = [](int heroId, const OwnedHero* record, int zOrder) {
        HeroInfoArgs args;
        if (record != nullptr) {
            args.record = *record;
        }
        args.type = heroId;
        clsHeroInfoPage::open(std::move(args), zOrder);
    };
    GetPageManager().registerTagPage(kTagCollectionPage, [] { return std::make_shared<clsCollection>(); });
}
