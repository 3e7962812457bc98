/*
 * Hands out one function-local static by reference, so an assignment through it changes what later
 * callers open.
 */
#include "client/pages/campaign/chapter/ChapterHooks.h"

#include "client/pages/PageManager.h"
#include "common/logic/define/Tags.h"

std::function<void(int mapId)>& chapterRewardOpener() {
    static std::function<void(int)> opener = [](int) {
        GetPageManager().showTagPage(kTagLevelRewardPage);
    };
    return opener;
}
