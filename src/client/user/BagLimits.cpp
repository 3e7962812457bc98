/*
 * Compares the bag sizes in g_User with one shared limit and offers the refine page when a bag is
 * over it.
 */
#include "client/user/BagLimits.h"

#include "client/pages/PageManager.h"
#include "client/user/ClientUser.h"
#include "client/utils/tips/ShowTips.h"

namespace {

constexpr TipId kTipBagFull = 400000;

bool checkFull(std::size_t count, const char* word) {
    // Exactly 100 entries still pass; the tip starts at 101.
    if (count <= kBagLimit) {
        return false;
    }
    showTips(
        {kTipBagFull, word}, [] { GetPageManager().showFunctionPage(FunctionPage::HeroRefine); }, [] {});
    return true;
}

} // namespace

bool isHeroFull() {
    return g_User.herosArray && checkFull(g_User.herosArray->size(), "伙伴");
}

bool isEquipFull() {
    return checkFull(g_User.equipmentsArray.size(), "装备");
}
