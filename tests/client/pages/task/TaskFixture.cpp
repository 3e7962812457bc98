/*
 * Runs the task page against a loopback server that starts from a fixed save, and gives tests
 * helpers to read and tap the page's rows. A test logs in to the hub first, then opens the page
 * from there, and only then uses the tab and row helpers. Rows are looked up in the live widget
 * tree on every call, so nothing found is cached between steps. The global channel is saved before
 * each test and put back after it.
 */
#include "TaskFixture.h"

#include "CH/services/RuleServices.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/Lookup.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScrollView.h"
#include "tools/gameServer/SaveFile.h"

#include <algorithm>

namespace test {

namespace {

// The sample player with task records: daily 1001 and 1003 reached, 1002 claimed.
constexpr const char* kSave = R"({
  "playerinfo": {"accountid": 1, "playerid": 10001, "name": "青云试剑", "role": 1, "vip": 0,
                 "gold": 12000, "gem": 300, "soul": 500, "stamina": 60, "vigour": 20},
  "heroes": [
    {"id": 1, "type": 50000, "postion": 5, "level": 12, "exp": 0, "star": 1},
    {"id": 2, "type": 10100, "postion": 2, "level": 10, "exp": 0, "star": 1}
  ],
  "items": [{"id": 1, "type": 5001, "count": 5}],
  "tasks": {
    "dailyTaskRecord": {"normalBattle": 10, "snatch": 3, "complete": [1002]},
    "experienceTaskRecord": {},
    "taskInfo": [{"id": 9001, "name": "开服礼包", "describe": "开服快乐", "category": 3, "complete": false,
                  "awardItems": [{"type": 2, "value": 0, "count": 500}, {"type": 3, "value": 0, "count": 5},
                                 {"type": 1, "value": 0, "count": 9}]}]
  }
})";

loopback::ServerOptions taskServer() {
    loopback::ServerOptions options;
    // Text that fails to parse gives a default save instead of an error, so a mistake in kSave
    // shows up later as missing player or task data.
    options.save = loopback::parseSave(kSave, "task save").value_or(loopback::PlayerSave{});
    return options;
}

} // namespace

TaskTest::TaskTest() : LoginTest(taskServer()) {}

void TaskTest::SetUp() {
    LoginTest::SetUp();
    // Taken after the base set-up, so the value kept is the one in force when the test body
    // starts.
    previousChannel = g_appChannel;
}

void TaskTest::TearDown() {
    // The channel is a global, so a value changed by one test would otherwise carry over into the
    // next.
    g_appChannel = previousChannel;
    LoginTest::TearDown();
}

void TaskTest::loginToHub() {
    showLogin();
    // A failed ASSERT only leaves the function it is in; the wrapper makes a failed login end this
    // one too.
    ASSERT_NO_FATAL_FAILURE(loginWithAccount("player01", "pw-1"));
    ASSERT_TRUE(settle([this] { return running<clsMainScene>() != nullptr; }, 5));
    bed.advance(1.5);
}

void TaskTest::openTaskPage() {
    ASSERT_TRUE(bed.tap("pnl_root/btn_jiangli")) << bed.missing();
    bed.advance(1.5);
    ASSERT_NE(page(), nullptr);
}

clsTaskPage* TaskTest::page() const {
    // Null both when no page has the tag and when the page found is of another type.
    return dynamic_cast<clsTaskPage*>(GetPageManager().getPage(kTagTaskPage));
}

void TaskTest::showTab(const char* button) {
    // A tap too soon after the last one would fall within the shared debounce and be ignored.
    pause();
    ASSERT_TRUE(bed.tap(std::string("kTagTaskPage/pnl_root/") + button)) << bed.missing();
    // Each row slides in 0.1 s after the one above it.
    bed.advance(4);
}

std::vector<ui::Widget*> TaskTest::rows() const {
    std::vector<ui::Widget*> found;
    auto* list = page() != nullptr ? getwidget<ui::ScrollView>(&page()->uiRoot(), {"slv_list"}) : nullptr;
    if (list == nullptr) {
        return found;
    }
    for (const engine::NodePtr& child : list->innerContainer().children()) {
        if (auto* row = dynamic_cast<ui::Widget*>(child.get())) {
            found.push_back(row);
        }
    }
    // A greater y is higher up, so descending order gives top to bottom whatever order the
    // children were added in.
    std::ranges::sort(
        found, [](const ui::Widget* a, const ui::Widget* b) { return a->position().y > b->position().y; });
    return found;
}

std::vector<std::string> TaskTest::rowNames() const {
    std::vector<std::string> names;
    for (ui::Widget* row : rows()) {
        names.push_back(label(*row, {"img_ditu", "lbt_name"}));
    }
    return names;
}

ui::Widget* TaskTest::rowNamed(std::string_view name) const {
    // With duplicate names the topmost row wins.
    for (ui::Widget* row : rows()) {
        if (label(*row, {"img_ditu", "lbt_name"}) == name) {
            return row;
        }
    }
    return nullptr;
}

bool TaskTest::tapInRow(ui::Widget& row, const WidgetPath& path) {
    // The page must be open, as it is used here without a null check.
    auto* list = getwidget<ui::ScrollView>(&page()->uiRoot(), {"slv_list"});
    const double inner = list->innerContainerSize().height;
    const double view = list->contentSize().height;
    // A list that fits its view has nothing to scroll, and equal heights would divide by zero.
    if (inner > view) {
        // Takes y as the row's lower edge. With inner 1000, view 400 and a row at y 500 of height
        // 100, fromTop is 400 and the jump 66.7 percent; at y 0 it would be 150, clamped to 100.
        const double fromTop = inner - row.position().y - row.contentSize().height;
        list->jumpToPercentVertical(std::clamp(fromTop / (inner - view) * 100, 0.0, 100.0));
    }
    engine::Node* target = getwidget(&row, path);
    return target != nullptr && engine::tapNode(*target).reached;
}

std::string TaskTest::label(ui::Widget& row, const WidgetPath& path) {
    auto* text = getwidget<ui::TextLabel>(&row, path);
    // The marker keeps a missing label distinct from an empty one.
    return text != nullptr ? text->string() : std::string("<no label>");
}

bool TaskTest::shown(ui::Widget& row, const WidgetPath& path) {
    engine::Node* node = getwidget(&row, path);
    // A missing widget counts as not shown.
    return node != nullptr && node->isVisible();
}

bool TaskTest::dotShown(const char* button) const {
    return bed.isShown(std::string("kTagTaskPage/pnl_root/") + button + "/img_new");
}

} // namespace test
