#include "client/scene/main/StandInPages.h"

#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

#include <vector>

namespace {

struct StandIn {
    // The ids that open it besides its tag.
    std::vector<FunctionPage> features;
    int tag;
    const char* text;
    bool fullScreen;
};

// What each page will be.
const StandIn kStandIns[] = {
    {{FunctionPage::BossBattle},
     kTagBossBattlePage,
     "Stand-in: the world-boss page (clsBossBattlePage)",
     true},
    {{FunctionPage::ClanOperation},
     kTagClanOperationPage,
     "Stand-in: the clan join-or-create page (clsClanOperationPage)",
     false},
};

} // namespace

clsStandInPage::clsStandInPage(int tag, std::string text, bool fullScreen)
    : clsBasePage(kLayout), text_(std::move(text)), fullScreen_(fullScreen) {
    setTag(tag);
    setLabelText(ui_.get(), kTextPath, text_, false);
    if (auto* close = getwidget<ui::Button>(ui_.get(), kClosePath)) {
        addButtonEvent(*close, [this](ui::Widget&) {
            if (fullScreen_) {
                if (clsMainScene* hub = GetMainScene()) {
                    hub->showUI();
                }
            }
            destroy();
        });
    }
}

void clsStandInPage::show() {
    if (addToRunningScene()) {
        showWithType(PageShowType::FadeIn);
    }
}

void registerHubStandInPages() {
    clsPageManager& pages = GetPageManager();
    for (const StandIn& standIn : kStandIns) {
        const PageFactory factory = [standIn] {
            return std::make_shared<clsStandInPage>(standIn.tag, standIn.text, standIn.fullScreen);
        };
        pages.registerTagPage(standIn.tag, factory);
        for (const FunctionPage feature : standIn.features) {
            pages.registerFunctionPage(feature, factory);
        }
    }
}
