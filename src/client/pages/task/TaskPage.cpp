/*
 * Draws the task tabs in one shared scroll list and handles the taps on their rows. Choosing a tab
 * empties the list, builds a widget for each row still to be shown, places them and refreshes the
 * tabs' badges. A tap on a claimable row only sends a request; updateOneTask then redraws from the
 * player's records and pops the rewards. currentCategory_ records the tab drawn last and decides
 * whether later pushes and answers redraw anything.
 */
#include "client/pages/task/TaskPage.h"

#include "client/SendMsg.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/user/TaskReminders.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <task.pb.h>

namespace {

constexpr int kZOrder = 1;
constexpr const char* kTabSelected = "res/UI/GongYong/btn_listClick.png";
constexpr const char* kTabNormal = "res/UI/GongYong/btn_listNormal.png";
constexpr const char* kSystemIcon = "res/Icons/task/img_xitongjiangli.png";
constexpr double kSlideSeconds = 0.5;
constexpr double kSlideStagger = 0.1;
constexpr double kPulseSeconds = 0.6;
constexpr double kPulseScale = 0.8;
constexpr double kAwardIconScale = 0.9;
constexpr int kAwardIconTag = 1;
// The month card's go-to shows when this few days are left.
constexpr int kMonthCardRenewDays = 3;

struct Tab {
    int category;
    const char* button;
};
// The daily tab must stay first: wireTabs marks kTabs[0] as selected, and the constructor draws
// the daily rows.
constexpr Tab kTabs[] = {
    {VAR_Task_Category_Daily, "btn_richang"},
    {VAR_Task_Category_Noraml, "btn_lilian"},
    {VAR_Task_Category_Sys, "btn_xitong"},
};

// Nothing is marked as claimed here. The row changes only when the tab is drawn again from the
// player's records.
void sendClaim(int id, int taskType) {
    completeTask request;
    request.set_id(id);
    request.set_tasktype(taskType);
    sendMsg("completeTask", request, "completeTaskResponse");
}

// One beat takes 1.2 s: 0.6 s down to a scale of 0.8 and 0.6 s back to 1. The action has no end of
// its own and runs until the node's actions are stopped.
void pulseForever(engine::Node& node) {
    node.runAction(engine::repeatForever(
        engine::sequence(engine::scaleTo(kPulseSeconds, kPulseScale), engine::scaleTo(kPulseSeconds, 1))));
}

// Looked up on each use and null if the layout has no such list, so callers check it before
// drawing.
ui::ScrollView* listOf(ui::Widget& root) {
    return getwidget<ui::ScrollView>(&root, {"slv_list"});
}

} // namespace

// The two row lists are filled once, before the first drawing, and kept as members. Later drawings
// only sort and filter them, so the rows of the task table must outlive the page.
clsTaskPage::clsTaskPage() : clsBasePage(kLayout) {
    everydayData_ = taskRowsOf(VAR_Task_Category_Daily);
    experienceData_ = taskRowsOf(VAR_Task_Category_Noraml);
    if (auto* home = getwidget<ui::Button>(ui_.get(), {"pnl_biaoqian", "btn_zhuye"})) {
        addButtonEvent(*home, [this](ui::Widget&) { close(); });
    }
    wireTabs();
    updateEverydataView(everydayData_, VAR_Task_Category_Daily);
    ShowContent = {{}, {}, getwidget(ui_.get(), {"img_biaoti"}), getwidget(ui_.get(), {"pnl_biaoqian"})};
    setTag(kTagTaskPage);
}

void clsTaskPage::show() {
    // The entry plays only if the page was really added to the running scene.
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::Move);
    }
}

void clsTaskPage::update() {
    if (currentCategory_ == VAR_Task_Category_Daily) {
        // Drawn without animation, so the rows do not slide in again on each record push.
        updateEverydataView(everydayData_, VAR_Task_Category_Daily, false);
    }
}

void clsTaskPage::wireTabs() {
    for (const Tab& tab : kTabs) {
        auto* button = getwidget<ui::Button>(ui_.get(), {tab.button});
        if (button == nullptr) {
            continue;
        }
        addButtonEvent(*button, [this, category = tab.category](ui::Widget&) { selectTab(category); });
    }
    // The daily tab is the one shown first.
    if (auto* daily = getwidget<ui::Button>(ui_.get(), {kTabs[0].button})) {
        daily->loadTextureNormal(ui::TextureRef::file(kTabSelected));
        // The shown tab's button is disabled, as in selectTab, so a tap cannot rebuild the tab
        // already open.
        daily->setEnabled(false);
    }
}

// Builds the new tab with its slide, then goes through all the buttons, so that only the chosen
// one is highlighted and disabled.
void clsTaskPage::selectTab(int category) {
    buildTab(category, true);
    for (const Tab& tab : kTabs) {
        if (auto* button = getwidget<ui::Button>(ui_.get(), {tab.button})) {
            const bool selected = tab.category == category;
            button->loadTextureNormal(ui::TextureRef::file(selected ? kTabSelected : kTabNormal));
            button->setEnabled(!selected);
        }
    }
}

// System tasks are drawn from the player's data in g_User, the other two categories from the row
// lists the page keeps.
void clsTaskPage::buildTab(int category, bool animate) {
    if (category == VAR_Task_Category_Sys) {
        updateSystemView(g_User.systemTaskData, animate);
    } else {
        updateEverydataView(category == VAR_Task_Category_Daily ? everydayData_ : experienceData_, category,
                            animate);
    }
}

void clsTaskPage::updateEverydataView(TaskRows& rows, int category, bool animate) {
    ui::ScrollView* list = listOf(*ui_);
    // Set before the null check, so the category changes even if there is no list to draw in.
    currentCategory_ = category;
    if (list == nullptr) {
        return;
    }
    list->innerContainer().removeAllChildren();
    list->jumpToTop();
    // Sorted anew on each drawing, because a row may have reached its target since the last one
    // and then belongs at the top.
    sortTaskRows(rows, category);
    std::vector<ui::WidgetPtr> built;
    for (const TaskRow* row : rows) {
        // The kept lists hold claimed and locked rows too; they are left out only here, so a row
        // can appear as soon as its prerequisite is claimed.
        if (!isTaskListed(*row)) {
            continue;
        }
        if (ui::WidgetPtr widget = buildRow(*row, category)) {
            built.push_back(std::move(widget));
        }
    }
    placeRows(built, animate, true);
    remindView();
}

// Fills one row and gives it one of three states: claimed, ready to claim, or unfinished with a
// go-to button. Without the layout it returns null, and the caller leaves the row out.
ui::WidgetPtr clsTaskPage::buildRow(const TaskRow& row, int category) {
    ui::WidgetPtr widget = createwidget(kRowLayout);
    if (!widget) {
        return nullptr;
    }
    engine::Node* node = widget.get();
    setLabelText(node, {"lbt_jiangli"}, taskAwardText(row.awardItems), false);
    setWidgetTexture(node, {"img_icon"}, row.icon);
    setLabelText(node, {"img_ditu", "lbt_name"}, row.name);
    setLabelText(node, {"lbt_describe"}, row.describe);
    setWidgetVisible(node, {"img_bgComplete"}, false);

    const std::optional<TaskProgress> progress = taskProgressOf(row);
    const bool reached = isTaskReached(row);
    const bool claimed = isTaskClaimed(row);
    // Days count only for the month-card row. The 0 for other rows matters only in the claimed
    // branch below, and isTaskListed lets no other claimed row into the list.
    const int daysLeft = isMonthCardTask(row) ? monthCardDaysLeft() : 0;
    if (isMonthCardTask(row)) {
        setLabelText(node, {"lbt_schedule"}, monthCardScheduleText(claimed, daysLeft), false);
    } else if (progress) {
        setLabelText(node, {"lbt_schedule"}, taskScheduleText(*progress), false);
    }

    auto* goTo = getwidget<ui::Button>(node, {"btn_qianwang"});
    // Shared by the claimed and the unfinished state. The button's handler runs long after this
    // call, so it keeps the address of the table row and not a reference to a local.
    const auto showGoTo = [goTo, &row, this] {
        if (goTo == nullptr) {
            return;
        }
        goTo->setVisible(true);
        addButtonEvent(*goTo, [this, task = &row](ui::Widget&) {
            // The page is destroyed only after the target has opened and asked for it; after a
            // refusal, or for a page that opens on top, it stays.
            if (gotoAimView(*task)) {
                destroy();
            }
        });
    };
    // Claimed is tested before reached, so a claimed row gets no claim handler even if its target
    // is met. A claimed month card with 3 days left offers the go-to button, one with 4 days does
    // not.
    if (claimed) {
        if (daysLeft <= kMonthCardRenewDays) {
            showGoTo();
        }
    } else if (reached) {
        if (engine::Node* stamp = getwidget(node, {"img_kelingqu"})) {
            stamp->setVisible(true);
            pulseForever(*stamp);
        }
        setWidgetVisible(node, {"img_bgComplete"}, true);
        // The whole row takes the tap, and its handler carries only the id and the category to
        // send.
        widget->setTouchEnabled(true);
        addTouchEndEvent(*widget, [id = row.id, category](ui::Widget&) { sendClaim(id, category); });
    } else {
        showGoTo();
    }
    return widget;
}

// Draws the tasks in ascending id, the order of the map, and leaves out the completed ones. There
// is no sorting by reached here.
void clsTaskPage::updateSystemView(const std::map<int, SystemTask>& tasks, bool animate) {
    ui::ScrollView* list = listOf(*ui_);
    currentCategory_ = VAR_Task_Category_Sys;
    if (list == nullptr) {
        return;
    }
    list->innerContainer().removeAllChildren();
    list->jumpToTop();
    std::vector<ui::WidgetPtr> built;
    for (const auto& [id, task] : tasks) {
        if (task.complete) {
            continue;
        }
        if (ui::WidgetPtr widget = buildSystemRow(task)) {
            built.push_back(std::move(widget));
        }
    }
    placeRows(built, animate, false);
    remindView();
}

// Each system row can be claimed by a tap; there is no progress text and no go-to button.
ui::WidgetPtr clsTaskPage::buildSystemRow(const SystemTask& task) {
    ui::WidgetPtr widget = createwidget(kSystemRowLayout);
    if (!widget) {
        return nullptr;
    }
    engine::Node* node = widget.get();
    for (std::size_t k = 0; k < task.awardItems.size(); ++k) {
        // Slots are numbered from 1, so award 0 goes into pnl_icon_jiangli1. An award without a
        // slot in the layout is skipped.
        const std::string slotName = "pnl_icon_jiangli" + std::to_string(k + 1);
        engine::Node* slot = getwidget(node, {slotName});
        if (slot == nullptr) {
            continue;
        }
        const LootTriple& award = task.awardItems[k];
        slot->setVisible(true);
        if (auto icon = getItemIcon(kIconTypeNormal, award.type, award.id)) {
            // With the anchor in its middle, half the slot's width and height centre the icon at
            // any scale.
            icon->setAnchorPoint({0.5, 0.5});
            icon->setPosition(slot->contentSize().width / 2, slot->contentSize().height / 2);
            icon->setScale(kAwardIconScale);
            icon->setTag(kAwardIconTag);
            slot->addChild(icon);
        }
        setLabelText(slot, {"lba_jiangli"}, "X " + std::to_string(award.count), false);
    }
    setWidgetTexture(node, {"img_icon"}, kSystemIcon);
    setLabelText(node, {"img_ditu", "lbt_name"}, task.name, false);
    setLabelText(node, {"lbt_shuoming"}, task.describe, false);
    widget->setTouchEnabled(true);
    addTouchEndEvent(*widget, [id = task.id](ui::Widget&) { sendClaim(id, VAR_Task_Category_Sys); });
    return widget;
}

// Sums the real height of each row, so rows may differ in height. The container is at least as
// high as the list, which keeps a few rows at the top: two rows of 100 need 206, but in a list of
// 500 their lower edges lie at 397 and 294.
void clsTaskPage::placeRows(const std::vector<ui::WidgetPtr>& rows, bool animate, bool tagRows) {
    ui::ScrollView* list = listOf(*ui_);
    if (list == nullptr) {
        return;
    }
    double total = 0;
    for (const ui::WidgetPtr& row : rows) {
        total += row->contentSize().height + kRowGap;
    }
    const engine::Size area = list->contentSize();
    list->setInnerContainerSize({area.width, std::max(total, area.height)});
    double top = list->innerContainerSize().height;
    int order = 0;
    for (const ui::WidgetPtr& row : rows) {
        // From here top is the row's lower edge, matching the anchor at the bottom centre.
        top -= kRowGap + row->contentSize().height;
        row->setAnchorPoint({0.5, 0});
        row->setPosition(area.width / 2, top);
        list->innerContainer().addChild(row);
        ++order;
        // The row already has its final position here, so an unanimated row is finished.
        if (!animate) {
            continue;
        }
        if (tagRows) {
            // Tags run from 1 in display order and are set only on an animated drawing of daily or
            // experience rows.
            row->setTag(order);
        }
        const double width = row->contentSize().width;
        // Shifted right by its own width, then moved back by the same amount, so it ends where it
        // was first placed. The third row starts after 0.2 s.
        row->setPosition(row->position().x + width, top);
        row->runAction(engine::sequence(engine::delayTime(kSlideStagger * (order - 1)),
                                        engine::easeBackOut(engine::moveBy(kSlideSeconds, {-width, 0}))));
    }
}

// Refreshes all three badges whichever tab is open, since a claim or a push can change a tab that
// is not shown.
void clsTaskPage::remindView() {
    setWidgetVisible(ui_.get(), {"btn_richang", "img_new"}, hasReadyTask(VAR_Task_Category_Daily));
    setWidgetVisible(ui_.get(), {"btn_lilian", "img_new"}, hasReadyTask(VAR_Task_Category_Noraml));
    setWidgetVisible(ui_.get(), {"btn_xitong", "img_new"}, hasWaitingSystemTask());
}

void clsTaskPage::updateOneTask(int id, int taskType) {
    if (taskType == VAR_Task_Category_Sys) {
        updateSystemView(g_User.systemTaskData, false);
        // The rewards come from the player's own task data, so an id no longer in it pops nothing.
        if (const auto task = g_User.systemTaskData.find(id); task != g_User.systemTaskData.end()) {
            awardShowForTable(task->second.awardItems);
        }
        return;
    }
    // If the player has moved to another tab before the answer comes, neither the list nor the
    // reward pop-up appears over it.
    if (taskType != currentCategory_ ||
        (taskType != VAR_Task_Category_Daily && taskType != VAR_Task_Category_Noraml)) {
        return;
    }
    buildTab(taskType, false);
    // An id missing from the task table still gets the tab redrawn, but no pop-up.
    if (const TaskRow* row = g_taskDataConfig.find(id)) {
        awardShowForTable(row->awardItems);
    }
}

// The hub's interface is brought back before the page goes; outside the main scene there is no hub
// and the page is just destroyed.
void clsTaskPage::close() {
    if (clsMainScene* hub = GetMainScene()) {
        hub->showUI();
    }
    destroy();
}

void clsTaskPage::onCleanup() {
    // Drops the cached textures that nothing uses at this point, before the base class does its
    // own cleanup.
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
