#include "client/pages/standIn/StandInScreens.h"

#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/units/bag/Bag.h"
#include "client/units/equipbag/ItemBag.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/IconCards.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char* kTabLayout = "res/UI/ui_standInTab.json";
constexpr int kChildZOrder = 1;
// Room for two lines of a sub-page's text.
constexpr double kChildTextRow = 80;
// The inventory's list of partner fragments stands above the tab bar.
constexpr double kItemBagBottom = 130;
constexpr double kItemBagHeightMargin = 300;

class clsStandInChildPage : public clsBasePage {
public:
    explicit clsStandInChildPage(const StandInChild& child) : clsBasePage(child.layout, false) {
        setTag(child.tag);
        setLabelText(ui_.get(), clsStandInScreen::kTextPath, child.text, false);
        if (child.tapTarget) {
            addTouchEndEvent(*ui_, [](ui::Widget&) {});
        }
    }
};

// The sub-pages of one parent share its place (tabs): each names itself a row lower than the
// one before, so their lines do not draw over each other.
void addChildren(clsStandInScreen& page, const StandInScreen& screen) {
    std::map<engine::Node*, int> shown;
    for (const StandInChild& child : screen.children) {
        engine::Node* parent = child.parent.empty() ? &page : getwidget(&page.uiRoot(), child.parent);
        if (parent == nullptr) {
            continue;
        }
        auto made = std::make_shared<clsStandInChildPage>(child);
        if (engine::Node* text = getwidget(&made->uiRoot(), clsStandInScreen::kTextPath)) {
            text->setPosition(text->position().x, text->position().y - shown[parent]++ * kChildTextRow);
        }
        parent->addChild(made, kChildZOrder, child.tag);
    }
}

void addPartnerFragments(clsStandInScreen& page) {
    auto bag = clsItemBag::create({g_windowsSize.width, g_windowsSize.height - kItemBagHeightMargin});
    // The show type only takes the fragments; the page shows them.
    bag->setShowType(kItemBagShowTypeHeroChip, true);
    bag->setPage(1);
    bag->setPosition(0, kItemBagBottom);
    page.addChild(bag, kChildZOrder, kTagItemBag);
}

// A button the stand-in gives no action still takes its taps through the shared touch helpers,
// so a tutorial stage waiting for a tap on it goes on.
void bindIdleButtons(engine::Node& node) {
    if (dynamic_cast<clsBag*>(&node) != nullptr) {
        return;
    }
    if (auto* button = dynamic_cast<ui::Button*>(&node); button != nullptr && !button->isUsedOwnStyle()) {
        addButtonEvent(*button, [](ui::Widget&) {});
    }
    for (const engine::NodePtr& child : node.children()) {
        bindIdleButtons(*child);
    }
}

PagePtr makeStandIn(const StandInScreen& screen) {
    auto page = std::make_shared<clsStandInScreen>(screen);
    if (screen.tag == kTagBagPage) {
        addPartnerFragments(*page);
    }
    return page;
}

} // namespace

const std::vector<StandInScreen>& standInScreens() {
    static const std::vector<StandInScreen> screens{
        {{},
         kTagEquipInfoPage,
         "res/UI/ui_standInEquipInfo.json",
         "Stand-in: the equipment card (clsEquipInfoPage)",
         "btn_close",
         false,
         {}},
        {{FunctionPage::EquipmentIntensify},
         kTagEquipActionPage,
         "res/UI/ui_standInEquipAction.json",
         "Stand-in: the forge (clsEquipActionPage) on strengthening",
         {"pnl_biaoqian", "btn_zhuye"},
         true,
         {{"pnl_xinxi", kTagEquipIntensifyPage, "res/UI/ui_standInEquipIntensify.json",
           "Stand-in: strengthening (clsEquipIntensifyPage)"}}},
        {{},
         kTagBagPage,
         "res/UI/ui_standInBag.json",
         "Stand-in: the inventory (clsBagPage) on the partners' gear",
         {"pnl_biaoqian", "pnl_biaoqian_dong", "btn_zhuye"},
         true,
         {}},
        {{},
         kTagCompoundEffect,
         "res/UI/ui_standInCompound.json",
         "Stand-in: the fragment-combine effect",
         {},
         false,
         {}},
        {{FunctionPage::FreeStamina, FunctionPage::CrazyDrop, FunctionPage::RoundReward,
          FunctionPage::Cornucopia, FunctionPage::Rank, FunctionPage::WeaponMake, FunctionPage::DanMake,
          FunctionPage::GatherSour, FunctionPage::ExpelPiXiu, FunctionPage::GainTreasureExp,
          FunctionPage::GainExpDan},
         kTagActivityPage,
         "res/UI/ui_standInActivity.json",
         "Stand-in: the activity hall (clsActivityPage)",
         "btn_close",
         true,
         {{"pnl_content", kTagActivityCornucopiaPage, kTabLayout,
           "Stand-in: the cornucopia (clsActivityCornucopiaPage)"},
          {"pnl_content", kTagActivityGatherSourPage, kTabLayout,
           "Stand-in: soul gathering (clsActivityGatherSourPage)", true}}},
        {{FunctionPage::PVP, FunctionPage::Loot, FunctionPage::Contest, FunctionPage::Mine},
         kTagRodeoActionPage,
         "res/UI/ui_standInScreen.json",
         "Stand-in: the competitive hub (clsRodeoActionPage)",
         "btn_close",
         true,
         {{{}, kTagActivityPvPPage, kTabLayout, "Stand-in: the arena (clsActivityPvPPage)"},
          {{}, kTagActivityLootPage, kTabLayout, "Stand-in: treasure robbing (clsActivityLootPage)"}}},
        {{},
         kTagFloorActionPage,
         "res/UI/ui_standInScreen.json",
         "Stand-in: the tower page (clsFloorActionPage)",
         "btn_close",
         false,
         {{{}, kTagFloorPage, "res/UI/ui_standInFloor.json", "Stand-in: the tower's floors (clsFloorPage)"}}},
    };
    return screens;
}

const StandInScreen* standInScreen(int tag) {
    const auto& screens = standInScreens();
    const auto found = std::ranges::find(screens, tag, &StandInScreen::tag);
    return found != screens.end() ? &*found : nullptr;
}

clsStandInScreen::clsStandInScreen(const StandInScreen& screen)
    : clsBasePage(screen.layout), text_(screen.text), fullScreen_(screen.fullScreen) {
    setTag(screen.tag);
    setLabelText(ui_.get(), kTextPath, text_, false);
    if (screen.close.empty()) {
        addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
    } else if (auto* button = getwidget<ui::Button>(ui_.get(), screen.close)) {
        addButtonEvent(*button, [this](ui::Widget&) { close(); });
    }
    addChildren(*this, screen);
}

void clsStandInScreen::show(std::optional<int> zOrder) {
    bindIdleButtons(*this);
    if (addToRunningScene(zOrder)) {
        showWithType(PageShowType::FadeIn);
    }
}

void clsStandInScreen::close() {
    if (fullScreen_) {
        if (clsMainScene* hub = GetMainScene()) {
            hub->showUI();
        }
    }
    destroy();
}

void registerStandInPages() {
    clsPageManager& pages = GetPageManager();
    for (const StandInScreen& screen : standInScreens()) {
        const PageFactory factory = [&screen] {
            return makeStandIn(screen);
        };
        pages.registerTagPage(screen.tag, factory);
        for (const FunctionPage feature : screen.features) {
            pages.registerFunctionPage(feature, factory);
        }
    }
    // The card names its page whatever it was asked to show; it stands where the card would.
    iconCardOpeners().equipInfo = [](const EquipCardTarget&, EquipShowType, int zOrder) {
        if (const StandInScreen* card = standInScreen(kTagEquipInfoPage)) {
            std::make_shared<clsStandInScreen>(*card)->show(zOrder);
        }
    };
}
