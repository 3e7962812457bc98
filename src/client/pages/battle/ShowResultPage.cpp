/*
 * Picks one of three page types from the record's battle kind and, outside the boss kinds, from
 * its result, builds it with the record and has it show itself. A record without a kind is handled
 * as PVE.
 */
#include "client/pages/battle/FailResultPage.h"
#include "client/pages/battle/HarmResultPage.h"
#include "client/pages/battle/ResultPage.h"
#include "client/pages/battle/WinResultPage.h"
#include "common/logic/define/Enums.h"

#include <memory>

void ShowResultPage(const ResultInfo& resultInfo) {
    std::shared_ptr<clsResultPage> page;
    switch (resultInfo.type.value_or(BattleType::PVE)) {
    case BattleType::PVB:
    case BattleType::PVX:
    case BattleType::PVFB:
        page = std::make_shared<clsHarmResultPage>(resultInfo);
        break;
    default:
        // Anything but a win, a record that carries no result included, is a loss.
        if (resultInfo.result == static_cast<int>(Enum_Result::Win)) {
            page = std::make_shared<clsWinResultPage>(resultInfo);
        } else {
            page = std::make_shared<clsFailResultPage>(resultInfo);
        }
        break;
    }
    // The local pointer is gone on return, so from here the page lives through the scene that
    // show() adds it to.
    page->show();
}
