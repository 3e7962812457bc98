// The answers of the cornucopia, the bank and the forge. Each shows a refusal's tip and stops
// (the awaited ones first end their await); the new balances, counts and progress came in the
// record push before the answer. An answer that arrives while the hall is closed changes
// nothing on screen; the forge's hook runs the hall's red-dot rule for its tab first.

#include "client/pages/activity/wealth/WealthPages.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/activity/ActivityPage.h"
#include "client/pages/activity/wealth/BankSubPage.h"
#include "client/pages/activity/wealth/CornucopiaSubPage.h"
#include "client/pages/activity/wealth/WeaponMakeSubPage.h"
#include "client/utils/tips/ShowTips.h"

#include <memory>
#include <optional>

#include <activity.pb.h>

namespace {

constexpr int kTipWeaponTaken = 60002;

template <class SubPage>
SubPage* openSubPage(ActivitySubPage id) {
    clsActivityPage* hall = clsActivityPage::running();
    return hall != nullptr ? hall->subPageAs<SubPage>(id) : nullptr;
}

void onCornucopia(const cornucopiaResponse& message) {
    if (!resumeAndCheck(clsCornucopiaSubPage::kAnswer, message, message.errorid())) {
        return;
    }
    if (auto* page = openSubPage<clsCornucopiaSubPage>(ActivitySubPage::Cornucopia)) {
        page->gotResult(message.result());
    }
}

void onBank(const bankResponse& message) {
    const bool accepted = resumeAndCheck(clsBankSubPage::kAnswer, message, message.errorid());
    bankSpending().settle(accepted);
    if (!accepted) {
        return;
    }
    if (auto* page = openSubPage<clsBankSubPage>(ActivitySubPage::Bank)) {
        page->update(message.gold(), message.criticalnum());
    }
}

// The hall's hook: the tab's dot, then the forge.
void updateWeaponPage(std::optional<int> weaponType = std::nullopt) {
    clsActivityPage* hall = clsActivityPage::running();
    if (hall == nullptr) {
        return;
    }
    hall->remindWeaponMake();
    if (auto* page = hall->subPageAs<clsWeaponMakeSubPage>(ActivitySubPage::WeaponMake)) {
        page->update(weaponType);
    }
}

void onWeaponMake(const weaponMakeResponse& message) {
    weaponMakeRequestPending().answered();
    const bool accepted = isServerSuccess(message.errorid());
    quenchSpending().settle(accepted);
    if (accepted) {
        updateWeaponPage();
    }
}

void onWeaponMakeComplete(const weaponMakeCompleteResponse& message) {
    if (!resumeAndCheck(clsWeaponMakeSubPage::kCompleteAnswer, message, message.errorid()) ||
        clsActivityPage::running() == nullptr) {
        return;
    }
    updateWeaponPage(message.weapontype());
    showTips(kTipWeaponTaken);
}

} // namespace

clsPendingRequest& weaponMakeRequestPending() {
    static clsPendingRequest request{"weaponMakeRequest", "weaponMakeResponse"};
    return request;
}

clsAcceptedSpending& bankSpending() {
    static clsAcceptedSpending spending{"招财"};
    return spending;
}

clsAcceptedSpending& quenchSpending() {
    static clsAcceptedSpending spending{"神兵奇甲淬炼"};
    return spending;
}

void registerWealthPages() {
    registerActivitySubPage(ActivitySubPage::Cornucopia,
                            [] { return std::make_shared<clsCornucopiaSubPage>(); });
    registerActivitySubPage(ActivitySubPage::Bank, [] { return std::make_shared<clsBankSubPage>(); });
    registerActivitySubPage(ActivitySubPage::WeaponMake,
                            [] { return std::make_shared<clsWeaponMakeSubPage>(); });
    addTypedHandler<cornucopiaResponse>(clsCornucopiaSubPage::kAnswer, onCornucopia);
    addTypedHandler<bankResponse>(clsBankSubPage::kAnswer, onBank);
    addTypedHandler<weaponMakeResponse>("weaponMakeResponse", onWeaponMake);
    addTypedHandler<weaponMakeCompleteResponse>(clsWeaponMakeSubPage::kCompleteAnswer, onWeaponMakeComplete);
}
