/*
 * Fills the equipInfo opener with a forward to clsEquipInfoPage::open, so its callers need not
 * include that page.
 */
#include "client/pages/equipInfo/EquipInfoPages.h"

#include "client/pages/equipInfo/EquipInfoPage.h"
#include "client/utils/icon/IconCards.h"

void registerEquipInfoPages() {
    iconCardOpeners().equipInfo = [](const EquipCardTarget& target, EquipShowType mode, int zOrder) {
        clsEquipInfoPage::open(target, mode, zOrder);
    };
}
