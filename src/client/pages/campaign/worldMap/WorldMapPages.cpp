/*
 * Registers factories, not pages: the page manager gets closures that each carry an opening layer
 * and build a new clsMapPage whenever they run. The chapter map is given openChapterRewards as its
 * way to the star chests.
 */
#include "client/pages/campaign/worldMap/WorldMapPages.h"

#include "client/pages/PageManager.h"
#include "client/pages/campaign/chapter/ChapterHooks.h"
#include "client/pages/campaign/worldMap/LevelRewardPage.h"
#include "client/pages/campaign/worldMap/MapPage.h"
#include "common/logic/define/Tags.h"

namespace {

PageFactory mapOn(int layer) {
    return [layer] {
        return std::make_shared<clsMapPage>(layer);
    };
}

} // namespace

void registerWorldMapPages() {
    clsPageManager& pages = GetPageManager();
    pages.registerTagPage(kTagMapPage, mapOn(kMapTypeNormal));
    pages.registerFunctionPage(FunctionPage::NormalMap, mapOn(kMapTypeNormal));
    pages.registerFunctionPage(FunctionPage::EliteMap, mapOn(kMapTypeHero));
    chapterRewardOpener() = openChapterRewards;
}
