/*
 * Runs the inventory page: it switches between seven lists grouped under four main tabs and passes
 * the player's choices on to the cultivation, forge, loot and shop pages. The kMainTabs table
 * drives the button binding, the entry groups and the tab switching, so a tab's widget names stand
 * in one place. showBag is the centre: it hides everything, shows one tab and its bar, and asks
 * makeBag for a list that does not exist yet. The lists stay in bags_, indexed by kind minus one,
 * and update refreshes those already made. The constructor must compute the list size before its
 * first showBag.
 */
#include "client/pages/inventory/BagPage.h"

#include "client/pages/PageManager.h"
#include "client/pages/forge/EquipActionPage.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/scene/main/MainScene.h"
#include "client/units/equipbag/EquipmentBag.h"
#include "client/units/equipbag/ItemBag.h"
#include "client/units/herobag/HeroBag.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"

#include <span>
#include <variant>

namespace {

constexpr TipId kTipLeadNotTrained = 20502;
constexpr TipId kTipNoTreasureFragments = 20801;
// The new-mark sits this far inside the fragments button's top right corner.
constexpr double kNewMarkInset = 12;

// A sub-tab: its button shows while it is not current, the image of the same stem while it is.
struct SubTab {
    const char* stem;
    BagType kind;
};

// A main tab: its button, title image and sub-tab bar with the bar's sub-tabs.
struct MainTab {
    BagType kind;
    const char* button;
    const char* title;
    const char* bar;
    std::span<const SubTab> subTabs;
};

constexpr SubTab kHeroSubTabs[] = {{"huoban", kBagTypeHero}, {"huobansuipian", kBagTypeHeroChip}};
constexpr SubTab kEquipmentSubTabs[] = {{"zhuangbei", kBagTypeEquipment},
                                        {"zhuangbeisuipian", kBagTypeEquipmentChip}};
constexpr SubTab kTreasureSubTabs[] = {{"fabao", kBagTypeTreasure}, {"zuoji", kBagTypeTreasureChip}};
constexpr SubTab kItemSubTabs[] = {{"daoju", kBagTypeItem}};

constexpr MainTab kMainTabs[] = {
    {kBagTypeHero, "btn_huobanbag", "img_huoban", "pnl_biaotou_huoban", kHeroSubTabs},
    {kBagTypeEquipment, "btn_zhuangbeibag", "img_zhuangbei", "pnl_biaotou_zhuangbei", kEquipmentSubTabs},
    {kBagTypeTreasure, "btn_fabaobag", "img_baowu", "pnl_biaotou_baowu", kTreasureSubTabs},
    {kBagTypeItem, "btn_daojubag", "img_daoju", "pnl_biaotou_daoju", kItemSubTabs},
};

constexpr const char* kTabBarPanel = "pnl_biaoqian";
const WidgetPath kTabBar{kTabBarPanel, "pnl_biaoqian_dong"};
const WidgetPath kTitles{"pnl_biaoti", "img_biaoti"};
constexpr const char* kSubTabBars = "pnl_biaotou";

// The main tab a kind belongs to: a fragment kind to the tab whose bar holds it.
const MainTab& mainTabOf(BagType kind) {
    for (const MainTab& tab : kMainTabs) {
        for (const SubTab& sub : tab.subTabs) {
            if (sub.kind == kind) {
                return tab;
            }
        }
    }
    // Each of the seven kinds stands in the table, so this answers only for a value outside the
    // enum.
    return kMainTabs[0];
}

// Relies on the enum's order: the main kinds are 1 to 4, the fragment kinds come after them.
bool isMainKind(BagType kind) {
    return kind >= kBagTypeHero && kind <= kBagTypeItem;
}

// The partner may be null, as it is for refining, which is opened without a chosen one.
void openCultivation(HeroActionType kind, const OwnedHero* partner) {
    std::make_shared<clsHeroActionPage>(kind, partner)->show();
}

// The forge opens over the inventory, which stays under it.
void openForge(const std::variant<EquipmentRecord, EquipmentSelection>& chosen) {
    // The list reports either a single record or a selection; only a record opens the forge. The
    // record's own type then decides between the equipment and the treasure page.
    const auto* record = std::get_if<EquipmentRecord>(&chosen);
    if (record == nullptr) {
        return;
    }
    if (const auto* piece = std::get_if<OwnedEquipment>(record)) {
        std::make_shared<clsEquipActionPage>(kEquipActionIntensify, *piece)->show();
    } else if (const auto* treasure = std::get_if<OwnedTreasure>(record)) {
        std::make_shared<clsEquipActionPage>(kTreasureActionIntensify, *treasure)->show();
    }
}

std::shared_ptr<clsItemBag> makeItemBag(engine::Size size, ItemBagShowType showType) {
    auto bag = clsItemBag::create(size);
    bag->setShowType(showType, true);
    return bag;
}

} // namespace

clsBagPage::clsBagPage(BagType kind) : clsBasePage(kLayout), currentShowBag_(kind) {
    setTag(kTagBagPage);
    const engine::Node* bar = getwidget(ui_.get(), kTabBarPanel);
    const engine::Node* top = getwidget(ui_.get(), "pnl_shangfang");
    const double barHeight = bar != nullptr ? bar->contentSize().height : 0;
    const double topHeight = top != nullptr ? top->contentSize().height : 0;
    // The lists get the screen's full width and the height the two bars leave: 960 with bars of
    // 100 and 120 gives 740. A bar missing from the layout counts as 0.
    bagViewSize_ = {g_windowsSize.width, g_windowsSize.height - barHeight - topHeight};
    bindButtons();
    for (const WidgetPath& path :
         {WidgetPath{kSubTabBars, "pnl_biaotou_huoban", "btn_huobansuipian"},
          WidgetPath{kSubTabBars, "pnl_biaotou_zhuangbei", "btn_zhuangbeisuipian"}}) {
        if (const engine::Node* button = getwidget(ui_.get(), path)) {
            const engine::Size size = button->contentSize();
            // Keyed by the button's own name, the last part of the path, which is what
            // markFragments looks up. The mark goes 12 inside the corner: a 120 by 50 button at
            // (300, 40) puts it at (348, 53).
            newMarkAt_[path.names().back()] = {button->position().x + size.width / 2 - kNewMarkInset,
                                               button->position().y + size.height / 2 - kNewMarkInset};
        }
    }

    engine::Node* tabBar = getwidget(ui_.get(), kTabBar);
    // From here on the widgets are grouped for the page's entry: the tab bar by itself, then the
    // main buttons, the titles, and the sub-tab widgets together with each bar's extra button.
    FirstContent = {ContentEntry(tabBar)};
    ContentEntry mainButtons;
    for (const char* name :
         {"btn_huobanbag", "btn_zhuangbeibag", "btn_fabaobag", "btn_daojubag", "btn_zhuye"}) {
        mainButtons.add(getwidget(tabBar, name));
    }
    ContentEntry subButtons;
    engine::Node* bars = getwidget(ui_.get(), kSubTabBars);
    for (const MainTab& tab : kMainTabs) {
        engine::Node* tabBarNode = getwidget(bars, tab.bar);
        for (const SubTab& sub : tab.subTabs) {
            subButtons.add(getwidget(tabBarNode, std::string("btn_") + sub.stem));
            subButtons.add(getwidget(tabBarNode, std::string("img_") + sub.stem));
        }
    }
    for (const WidgetPath& path :
         {WidgetPath{"pnl_biaotou_huoban", "btn_lianhua"}, WidgetPath{"pnl_biaotou_zhuangbei", "btn_chushou"},
          WidgetPath{"pnl_biaotou_baowu", "btn_qiangduo"},
          WidgetPath{"pnl_biaotou_daoju", "btn_shangcheng"}}) {
        subButtons.add(getwidget(bars, path));
    }
    ShowContent = {mainButtons, ContentEntry(getwidget(ui_.get(), kTitles)), subButtons};
    // Comes last because it may create a list, which needs bagViewSize_.
    showBag(kind);
}

void clsBagPage::bindButtons() {
    engine::Node* tabBar = getwidget(ui_.get(), kTabBar);
    for (const MainTab& tab : kMainTabs) {
        // The kind is copied into the handler, so it does not depend on the loop variable. Main
        // tabs go through onMainTab, which ignores the current tab, while the sub-tabs call
        // showBag directly.
        addButtonStyleAndEvent(tabBar, tab.button, [this, kind = tab.kind](ui::Widget&) { onMainTab(kind); });
    }
    addButtonStyleAndEvent(tabBar, "btn_zhuye", [this](ui::Widget&) { goHome(); });

    engine::Node* bars = getwidget(ui_.get(), kSubTabBars);
    for (const MainTab& tab : kMainTabs) {
        engine::Node* bar = getwidget(bars, tab.bar);
        for (const SubTab& sub : tab.subTabs) {
            addButtonStyleAndEvent(bar, std::string("btn_") + sub.stem,
                                   [this, kind = sub.kind](ui::Widget&) { showBag(kind); });
        }
    }
    addButtonStyleAndEvent(bars, {"pnl_biaotou_huoban", "btn_lianhua"},
                           [this](ui::Widget&) { openRefine(); });
    addButtonStyleAndEvent(bars, {"pnl_biaotou_zhuangbei", "btn_chushou"},
                           [this](ui::Widget&) { openRefine(); });
    addButtonStyleAndEvent(bars, {"pnl_biaotou_baowu", "btn_qiangduo"},
                           [this](ui::Widget&) { openRobbing(); });
    addButtonStyleAndEvent(bars, {"pnl_biaotou_daoju", "btn_shangcheng"},
                           [](ui::Widget&) { GetPageManager().showTagPage(kTagStoreActionPage); });
}

// The entry effect runs only if the page was really added to the scene; the reminders are
// refreshed either way.
void clsBagPage::show() {
    if (addToRunningScene()) {
        showWithType(PageShowType::FadeAndDown);
    }
    remindControl();
}

void clsBagPage::update() {
    for (const std::shared_ptr<clsBag>& made : bags_) {
        // Slots of tabs not visited yet are null; makeBag fills them on the first visit.
        if (made) {
            made->updateItems();
        }
    }
    remindControl();
}

clsBag* clsBagPage::bag(BagType kind) const {
    // The range check guards the index: kinds run from 1 to 7, the array from 0 to 6.
    return kind >= kBagTypeHero && kind <= kBagTypeTreasureChip ? bags_[kind - 1].get() : nullptr;
}

void clsBagPage::onMainTab(BagType kind) {
    // currentShowBag_ keeps the main kind while a fragment list shows, so pressing partners from
    // the partner fragments changes nothing; the sub-tab button leads back.
    if (kind != currentShowBag_) {
        showBag(kind);
    }
}

void clsBagPage::showBag(BagType kind) {
    // Must come before any use of kind - 1 as an index below.
    if (kind < kBagTypeHero || kind > kBagTypeTreasureChip) {
        return;
    }
    engine::Node* titles = getwidget(ui_.get(), kTitles);
    engine::Node* bars = getwidget(ui_.get(), kSubTabBars);
    // Everything is hidden first and one tab shown afterwards, so the code needs no knowledge of
    // what was visible before.
    for (const MainTab& tab : kMainTabs) {
        if (engine::Node* title = getwidget(titles, tab.title)) {
            title->setVisible(false);
        }
        if (engine::Node* bar = getwidget(bars, tab.bar)) {
            bar->setVisible(false);
        }
    }
    for (const std::shared_ptr<clsBag>& made : bags_) {
        if (made) {
            made->setVisible(false);
        }
    }

    const MainTab& shown = mainTabOf(kind);
    if (engine::Node* title = getwidget(titles, shown.title)) {
        title->setVisible(true);
    }
    if (engine::Node* bar = getwidget(bars, shown.bar)) {
        bar->setVisible(true);
        for (const SubTab& sub : shown.subTabs) {
            // Exactly one sub-tab is current. With kBagTypeHeroChip, the fragments show their
            // image and the partners their button, so only the other one can be pressed.
            const bool current = sub.kind == kind;
            if (engine::Node* button = getwidget(bar, std::string("btn_") + sub.stem)) {
                button->setVisible(!current);
            }
            if (engine::Node* image = getwidget(bar, std::string("img_") + sub.stem)) {
                image->setVisible(current);
            }
        }
    }
    // A fragment kind leaves the field alone, so it goes on naming the main tab.
    if (isMainKind(kind)) {
        currentShowBag_ = kind;
    }

    // A reference into the array, so assigning the new list also stores it. If makeBag answers
    // null the slot stays empty, and the next visit tries again.
    std::shared_ptr<clsBag>& list = bags_[kind - 1];
    if (!list) {
        list = makeBag(kind);
    }
    if (list) {
        list->setVisible(true);
        // A list that was kept still opens on its first page at each visit.
        list->setPage(1);
    }
}

// Builds the list for one kind, wires its events and adds it to the page. Kinds without a tag of
// their own keep kNoTag. The kind must be one of the enum's, since made is used after the switch
// without a check; showBag's range test sees to that.
std::shared_ptr<clsBag> clsBagPage::makeBag(BagType kind) {
    std::shared_ptr<clsBag> made;
    int tag = engine::Node::kNoTag;
    switch (kind) {
    case kBagTypeHero: {
        auto heroes = clsHeroBag::create(bagViewSize_);
        if (!heroes) {
            return nullptr;
        }
        heroes->setSortType(kHeroBagSortTypePosition);
        heroes->setShowType(kHeroBagShowTypeNormal, true);
        // The handler captures nothing, so it does not tie the list to this page. The partner is
        // passed on by address to the cultivation page. The lead hero can evolve but not train,
        // and gets a tip instead.
        heroes->addEventListenerHeroBag({[](HeroBagEvent event, const OwnedHero& partner) {
                                             if (event == HeroBagEvent::HeroEvolve) {
                                                 openCultivation(kHeroActionEvolve, &partner);
                                             } else if (event == HeroBagEvent::HeroTrain) {
                                                 if (isLeadHero(partner.type)) {
                                                     showTips(kTipLeadNotTrained);
                                                 } else {
                                                     openCultivation(kHeroActionTrain, &partner);
                                                 }
                                             }
                                         },
                                         {}});
        made = heroes;
        tag = kTagHeroBag;
        break;
    }
    case kBagTypeEquipment:
    // Both kinds use the same list class; the show type and the item filter tell them apart, and
    // only treasures set their own sort order. Clicks on either end in openForge.
    case kBagTypeTreasure: {
        auto pieces = clsEquipmentBag::create(bagViewSize_);
        if (kind == kBagTypeEquipment) {
            pieces->setShowType(kEquipmentBagShowTypeEquipIntensify, true, kEquipmentBagItemsTypeEquip);
        } else {
            pieces->setShowType(kEquipmentBagShowTypeTreasureIntensify, true,
                                kEquipmentBagItemsTypeAllTreasure);
            pieces->setSortType(kEquipmentBagSortTypeTreasureBag);
        }
        pieces->addEventListenerHeroBag(openForge);
        made = pieces;
        tag = kind == kBagTypeEquipment ? kTagEquipmentBag : kTagTreasureBag;
        break;
    }
    case kBagTypeItem:
        made = makeItemBag(bagViewSize_, kItemBagShowTypeNormal);
        break;
    case kBagTypeHeroChip:
        made = makeItemBag(bagViewSize_, kItemBagShowTypeHeroChip);
        tag = kTagItemBag;
        break;
    case kBagTypeEquipmentChip:
        made = makeItemBag(bagViewSize_, kItemBagShowTypeEquipmentChip);
        break;
    case kBagTypeTreasureChip:
        made = makeItemBag(bagViewSize_, kItemBagShowTypeTreasureChip);
        break;
    }
    const engine::Node* bar = getwidget(ui_.get(), kTabBarPanel);
    // The list stands on the tab bar, lowered by kListDrop: with a bar 100 high it starts at 82.
    // Its height is exactly the space between the bars, so the same drop opens at the top.
    made->setPosition(0, (bar != nullptr ? bar->contentSize().height : 0) - kListDrop);
    addChild(made, kListZOrder, tag);
    return made;
}

// Runs on show and on each update, so it has to work both ways: set a mark when fragments can be
// combined and take it away when they no longer can.
void clsBagPage::remindControl() {
    markFragments("btn_zhuangbeibag", "pnl_biaotou_zhuangbei", "btn_zhuangbeisuipian",
                  clsUser::remindFragmentCombine(g_User.equipChipsArray));
    markFragments("btn_huobanbag", "pnl_biaotou_huoban", "btn_huobansuipian",
                  clsUser::remindFragmentCombine(g_User.heroChipsArray));
    remindItemCanUse();
}

void clsBagPage::markFragments(const char* mainTab, const char* bar, const char* fragmentsTab, bool lit) {
    engine::Node* tab = getwidget(getwidget(ui_.get(), kTabBar), mainTab);
    engine::Node* barNode = getwidget(ui_.get(), WidgetPath{kSubTabBars, bar});
    if (tab == nullptr || barNode == nullptr) {
        return;
    }
    // The red dot on the main tab and the new-mark in the sub-tab bar come and go together, from
    // the same flag.
    if (!lit) {
        tab->removeChildByTag(kRemindImgTag);
        barNode->removeChildByTag(kNewMarkTag);
        return;
    }
    addRemindImg(tab);
    // This runs again with every update, so the tag is checked first; otherwise the marks would
    // pile up on each other.
    if (barNode->childByTag(kNewMarkTag) == nullptr) {
        auto mark = engine::Sprite::create(kNewMarkPath);
        // Where the button was laid out: during the entry the buttons are still moving in.
        const engine::Vec2 at = newMarkAt_[fragmentsTab];
        mark->setPosition(at.x, at.y);
        barNode->addChild(mark, kNewMarkZOrder, kNewMarkTag);
    }
}

// Items have no fragment sub-tab, so only the main tab carries a dot.
void clsBagPage::remindItemCanUse() {
    engine::Node* tab = getwidget(getwidget(ui_.get(), kTabBar), "btn_daojubag");
    if (tab == nullptr) {
        return;
    }
    if (g_User.remindItemCanUse()) {
        addRemindImg(tab);
    } else {
        tab->removeChildByTag(kRemindImgTag);
    }
}

void clsBagPage::goHome() {
    // The page goes first and then the hub returns; no member is touched after this call.
    hideAndDestroy();
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
}

// Shared by the button of the partner bar and that of the equipment bar. No partner is passed, and
// a closed function opens nothing.
void clsBagPage::openRefine() {
    if (checkFunctionOpenned(Enum_Function::Refine)) {
        openCultivation(kHeroActionRefine, nullptr);
    }
}

// Before any treasure-fragment push the list is absent, not empty: the gate decides.
void clsBagPage::openRobbing() {
    // Received and empty gives the tip. Not received yet, the list is empty too, but the first
    // test fails and the gate below is asked.
    if (g_User.treasuredChipsReceived && g_User.treasuredChipsArray.empty()) {
        showTips(kTipNoTreasureFragments);
        return;
    }
    if (checkFunctionOpenned(Enum_Function::Loot)) {
        GetPageManager().showFunctionPage(FunctionPage::Loot);
    }
}
