/*
 * Runs the forge's two strengthening tabs on top of the shared tab shell. A record given to
 * showAction is parked in shownWith_, where makeTab picks it up if the shell has to build the tab,
 * and is cleared once the switch is over. Records arrive as copies, so heldEntry turns them into
 * the player record's own entries by id before a tab sees them. A tab that already exists does not
 * read shownWith_, which is why setGearTarget redraws it first and switches afterwards.
 */
#include "client/pages/forge/EquipActionPage.h"

#include "client/pages/forge/EquipIntensifyPage.h"
#include "client/pages/forge/TreasureIntensifyPage.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

namespace {

// The player record's own entry of the record, nullptr when it holds none.
template <class Owned>
const Owned* heldEntry(const ForgeRecord& record, const std::map<InstanceId, Owned>& held) {
    // Null both for an empty record and for one of the other kind, so each tab can pass whatever
    // record is parked.
    const auto* given = std::get_if<Owned>(&record);
    if (given == nullptr) {
        return nullptr;
    }
    // Only the id of the copy is used: the pointer returned leads into the player's map and stays
    // valid after the passed record is gone.
    const auto found = held.find(given->id);
    return found != held.end() ? &found->second : nullptr;
}

} // namespace

clsEquipActionPage::clsEquipActionPage(EquipActionType kind, const ForgeRecord& record)
    : clsTabShell(kLayout, kTabBar,
                  {
                      {kEquipActionIntensify, "btn_zhuangbeiqianghua",
                       [this] { return onButton(kEquipActionIntensify); },
                       [this] {
                           return makeTab(kEquipActionIntensify);
                       }},
                      {kTreasureActionIntensify, "btn_baowuqianghua",
                       [this] { return onButton(kTreasureActionIntensify); },
                       [this] {
                           return makeTab(kTreasureActionIntensify);
                       }},
                  }) {
    setTag(kTagEquipActionPage);
    if (auto* home = getwidget<ui::Button>(getwidget(ui_.get(), kTabBar), "btn_zhuye")) {
        addButtonEvent(*home, [this](ui::Widget&) { goHome(); });
    }
    showAction(kind, record);
}

void clsEquipActionPage::show() {
    addToRunningScene(kZOrder);
}

void clsEquipActionPage::showAction(EquipActionType kind, const ForgeRecord& record) {
    const int before = currentTab();
    // Must be set before showTab, because makeTab runs inside that call and reads it.
    shownWith_ = record;
    if (kind == before) {
        // The kind is already shown, so the entry movement is replayed on the existing page
        // without a tab switch.
        if (clsBasePage* page = tabPage(kind)) {
            onShow(kind, *page);
        }
    } else {
        showTab(kind);
    }
    // Cleared so that a tab built later does not open on a stale record.
    shownWith_ = {};
    if (currentTab() == kind) {
        // The first tab shown counts as its own predecessor. Opening on equipment gives 1, moving
        // to treasure keeps 1, and moving back to equipment gives 2.
        lastTab_ = before == 0 ? kind : before;
    }
}

void clsEquipActionPage::onShow(int /*kind*/, clsBasePage& page) {
    page.setVisible(true);
    page.showWithType(PageShowType::Move);
}

std::shared_ptr<clsBasePage> clsEquipActionPage::makeTab(EquipActionType kind) {
    std::shared_ptr<clsBasePage> page;
    if (kind == kTreasureActionIntensify) {
        page = std::make_shared<clsTreasureIntensifyPage>(heldEntry(shownWith_, g_User.treasureds));
    } else {
        page = std::make_shared<clsEquipIntensifyPage>(heldEntry(shownWith_, g_User.equipments));
    }
    page->setTouchEnabled(false);
    return page;
}

// The buttons switch through showAction, so the tab left becomes the last one; a tab reached by
// its button is made without a record.
bool clsEquipActionPage::onButton(EquipActionType kind) {
    if (kind != currentTab()) {
        showAction(kind);
    }
    return false;
}

void clsEquipActionPage::update() {
    if (clsBasePage* page = tabPage(currentTab())) {
        page->update();
    }
}

void clsEquipActionPage::setGearTarget(const GearRecord& record) {
    if (const auto* treasure = std::get_if<OwnedTreasure>(&record)) {
        // Null until the treasure tab has been made; in that case showAction below builds it with
        // this record.
        if (clsTreasureIntensifyPage* tab = treasureIntensifyPage()) {
            tab->initView(heldEntry(ForgeRecord{*treasure}, g_User.treasureds));
        }
        showAction(kTreasureActionIntensify, *treasure);
        return;
    }
    const auto& piece = std::get<OwnedEquipment>(record);
    if (clsEquipIntensifyPage* tab = equipIntensifyPage()) {
        // A piece the player no longer holds leaves the existing tab on its earlier choice. The
        // sort comes after initView because it orders the list around the newly chosen piece.
        if (const OwnedEquipment* held = heldEntry(ForgeRecord{piece}, g_User.equipments)) {
            tab->initView(held);
            tab->setEquipArraySort(g_User.equipmentsArray);
        }
    }
    showAction(kEquipActionIntensify, piece);
}

clsEquipIntensifyPage* clsEquipActionPage::equipIntensifyPage() const {
    return dynamic_cast<clsEquipIntensifyPage*>(tabPage(kEquipActionIntensify));
}

clsTreasureIntensifyPage* clsEquipActionPage::treasureIntensifyPage() const {
    return dynamic_cast<clsTreasureIntensifyPage*>(tabPage(kTreasureActionIntensify));
}

void clsEquipActionPage::goHome() {
    // No member is touched after this call, since the page may be gone once it returns.
    hideAndDestroy();
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
}
