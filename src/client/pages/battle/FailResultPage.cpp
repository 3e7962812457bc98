/*
 * Offers the ways to grow stronger after a defeat, each a button that leaves the battle and queues
 * a feature page. The constructor hides the panel and wires the buttons from a table; the base
 * page's reveal ends in showKindBlock(), which shows the panel and finishes the reveal at once.
 */
#include "client/pages/battle/FailResultPage.h"

#include "client/pages/PageManager.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"

namespace {

constexpr const char* kFailPanel = "pnl_zhandoushibai";

// An empty gate means the button leads on without a check.
struct FailWay {
    const char* button;
    FunctionPage page;
    std::optional<Enum_Function> gate;
};

// Recruiting opens the partner screen on its recruit tab, training and evolving the
// cultivation screen, strengthening the forge.
const FailWay kFailWays[] = {
    {"btn_chouka", FunctionPage::Recruit, std::nullopt},
    {"btn_xiulian", FunctionPage::HeroTrain, std::nullopt},
    {"btn_jinjie", FunctionPage::HeroEvolve, Enum_Function::Evolve},
    {"btn_qianghua", FunctionPage::EquipmentIntensify, Enum_Function::EquipmentIntensify},
};

} // namespace

clsFailResultPage::clsFailResultPage(ResultInfo resultInfo) : clsResultPage(kLayout, std::move(resultInfo)) {
    img_head = getwidget<ui::Widget>(ui_.get(), {"pnl_content", "img_biaotou"});
    setWidgetVisible(ui_.get(), inBlock({kFailPanel}), false);
    for (const FailWay& way : kFailWays) {
        if (auto* button = getwidget<ui::Button>(ui_.get(), inBlock({kFailPanel, way.button}))) {
            addButtonEvent(*button, [this, way](ui::Widget&) { leaveFor(way.page, way.gate); });
        }
    }
}

void clsFailResultPage::showKindBlock() {
    setWidgetVisible(ui_.get(), inBlock({kFailPanel}), true);
    finishReveal();
}

void clsFailResultPage::leaveFor(FunctionPage page, std::optional<Enum_Function> gate) {
    // Tested before leave(), which works only once: a closed gate must not use it up.
    if (gate && !checkFunctionOpenned(*gate)) {
        return;
    }
    // Captures the page kind by value and not this, because it runs after the battle scene, and
    // this page with it, has been popped.
    leave([page] {
        if (PagePtr shown = GetPageManager().createFunctionPage(page)) {
            GetPageManager().addWillAppearancePage(std::move(shown));
        }
    });
}
