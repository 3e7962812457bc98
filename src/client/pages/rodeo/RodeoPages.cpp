/*
 * Gives the page manager makers instead of finished pages, so each call of one builds a fresh hub.
 * Contest carries an empty kind, which the hub's constructor turns into the arena.
 */
#include "client/pages/rodeo/RodeoPages.h"

#include "client/pages/PageManager.h"
#include "client/pages/rodeo/RodeoActionPage.h"
#include "common/logic/define/Tags.h"

#include <optional>
#include <utility>

void registerRodeoPages() {
    clsPageManager& pages = GetPageManager();
    pages.registerTagPage(kTagRodeoActionPage, [] { return std::make_shared<clsRodeoActionPage>(); });
    for (const auto& [feature, kind] : {std::pair{FunctionPage::PVP, std::optional<int>(kActivityPVP)},
                                        std::pair{FunctionPage::Loot, std::optional<int>(kActivityLoot)},
                                        std::pair{FunctionPage::Mine, std::optional<int>(kActivityMine)},
                                        std::pair{FunctionPage::Contest, std::optional<int>()}}) {
        // The kind is copied into the maker, because the list of pairs is gone once the loop ends.
        pages.registerFunctionPage(feature,
                                   [shown = kind] { return std::make_shared<clsRodeoActionPage>(shown); });
    }
}
