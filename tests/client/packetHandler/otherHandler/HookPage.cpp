/*
 * Implements the recording page and the fixture shared by the push tests. A test opens pages under
 * chosen tags, feeds a message, and the handler's calls on those pages land in the fixture's log
 * in the order they were made. The handlers and config are registered once per suite, while the
 * scene and tip presenter are set for each test, and tear-down undoes the global state.
 */
#include "HookPage.h"

#include "client/packetHandler/PacketHandler.h"
#include "client/packetHandler/otherHandler/OtherHandler.h"
#include "client/packetHandler/otherHandler/PushPages.h"
#include "client/utils/Lookup.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/RegisterPb.h"

namespace test {

HookPage::HookPage(int tag, std::vector<std::string>& calls)
    : clsBasePage("res/UI/test_hook_page.json"), calls_(calls) {
    setTag(tag);
}

void HookPage::show() {
    addToRunningScene(1);
    record("show");
}

void HookPage::updateView(const std::vector<std::int64_t>& soul, const std::vector<std::int64_t>& gold,
                          const std::vector<std::int64_t>& rock) {
    std::string call = "updateView";
    // Each list adds a space and then its values, each with a comma: {30}, {500, 20} and {} give
    // "updateView 30, 500,20, ", with a trailing space for the empty list.
    for (const auto* list : {&soul, &gold, &rock}) {
        call += " ";
        for (std::int64_t value : *list) {
            call += std::to_string(value) + ",";
        }
    }
    record(call);
}

void HookPage::onRecievedMsg(const responseRecruit& message) {
    std::string call = "onRecievedMsg type " + std::to_string(message.type()) + " heroes";
    for (int hero : message.herotypes()) {
        call += " " + std::to_string(hero);
    }
    record(call);
}

void PushTest::SetUpTestSuite() {
    ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT)));
    registerOtherHandlers();
}

void PushTest::SetUp() {
    bed.run(std::make_shared<engine::Scene>());
    // The presenter is global, so the previous one is kept for TearDown to put back.
    previousPresenter = setTipPresenter(presenter);
}

void PushTest::TearDown() {
    // Page makers and pending awaits are global too, and would leak into the next test if left.
    pushPageMakers() = {};
    g_eventResponse.clear();
    setTipPresenter(previousPresenter);
}

void PushTest::feed(const google::protobuf::Message& message) {
    // A zero return is required, so a message the dispatcher reports as failed fails the test
    // here.
    ASSERT_EQ(spt_OnPacketHandler(message.GetDescriptor()->full_name(), message.SerializeAsString()), 0);
}

std::shared_ptr<HookPage> PushTest::open(int tag) {
    auto page = std::make_shared<HookPage>(tag, calls);
    bed.scene()->addChild(page, 1, tag);
    return page;
}

std::shared_ptr<HookPage> PushTest::openTab(int pageTag, int tabTag) {
    auto page = open(pageTag);
    auto tab = std::make_shared<HookPage>(tabTag, calls);
    // The tab hangs below the page's panel and not in the scene, so a handler has to go through
    // the open page to reach it.
    getwidget(&page->uiRoot(), "pnl_xinxi")->addChild(tab, 1, tabTag);
    return tab;
}

void PushTest::await(const std::string& name) {
    ASSERT_TRUE(g_eventResponse.add(name, nullptr, kAwaitSeconds, {}, false));
}

std::vector<int> PushTest::tipIds() const {
    std::vector<int> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

} // namespace test
