/*
 * Registers the inventory under its tag, with a factory that opens it on the partners.
 */
#include "client/pages/inventory/BagPages.h"

#include "client/pages/PageManager.h"
#include "client/pages/inventory/BagPage.h"
#include "common/logic/define/Tags.h"

#include <memory>

void registerBagPages() {
    GetPageManager().registerTagPage(kTagBagPage, [] { return std::make_shared<clsBagPage>(kBagTypeHero); });
}
