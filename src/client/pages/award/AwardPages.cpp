/*
 * Hands the page manager one factory per page class, so that a page is built when its factory is
 * called and not when it is registered.
 */
#include "client/pages/award/AwardPages.h"

#include "client/pages/PageManager.h"
#include "client/pages/award/LoginAwardPage.h"
#include "client/pages/award/NewYearAwardPage.h"
#include "client/pages/award/RechargeLimitTimePage.h"
#include "client/pages/award/RechargePage.h"
#include "common/logic/define/Tags.h"

namespace {

template <class Page>
PageFactory maker() {
    // The lambda captures nothing and makes a new page on each call, so two openings share no page
    // object through the factory.
    return [] {
        return std::make_shared<Page>();
    };
}

} // namespace

void registerAwardPages() {
    clsPageManager& pages = GetPageManager();
    pages.registerTagPage(kTagLoginAwardPage, maker<clsLoginAwardPage>());
    pages.registerTagPage(kTagNewYearAwardPage, maker<clsNewYearAwardPage>());
    pages.registerTagPage(kTagRechargeLimitTimePage, maker<clsRechargeLimitTimePage>());
    pages.registerTagPage(kTagRechargePage, maker<clsRechargePage>());
    pages.registerFunctionPage(FunctionPage::NewYearAward, maker<clsNewYearAwardPage>());
    pages.registerFunctionPage(FunctionPage::rechargeLimitTime, maker<clsRechargeLimitTimePage>());
}
