/*
 * Sets up the activity hall for a test and reads back what its scene shows. A test calls start()
 * to log in with a prepared save and then openHall(); the path builders and readers come after
 * that. The readers look either at the widget tree or at the running hall, so madeSubPages() gives
 * an empty list and shownSubPage() gives 0 when no hall is running. The recording device is
 * installed as the service for the time between SetUp() and TearDown().
 */
#include "ActivityFixture.h"

#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "common/logic/define/Tags.h"
#include "platform/host/core/InstalledService.h"

#include <cstdio>

namespace test {

namespace {

constexpr InstanceId kLead = 11;
constexpr int kLeadType = 50000;

} // namespace

void ActivityTest::SetUp() {
    LoopbackPageTest::SetUp();
    host::installService<bridge::Device>(device);
}

void ActivityTest::TearDown() {
    LoopbackPageTest::TearDown();
    host::installService<bridge::Device>(nullptr);
}

// `fill` runs after the default gold, gems and lead are written, so it can replace them: a test
// that sets 5 gems logs in with 5, not with kGemsHeld.
void ActivityTest::start(int level, const std::function<void(loopback::PlayerSave&)>& fill) {
    loopback::ServerOptions options;
    PlayerInfoMsg& info = addPlayer(options.save);
    info.set_gold(kGoldHeld);
    info.set_gem(kGemsHeld);
    addLead(options.save, kLead, kLeadType, level);
    if (fill) {
        fill(options.save);
    }
    // A fatal failure in here returns only from start(), so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE as well.
    ASSERT_NO_FATAL_FAILURE(startServer(std::move(options), [] { return g_User.getLevel().has_value(); }));
}

void ActivityTest::openHall(std::optional<FunctionPage> feature) {
    // As the hub's entries and the task page's shortcuts do: the hub's widgets go first.
    GetMainScene()->hideUI();
    if (feature) {
        GetPageManager().showFunctionPage(*feature);
    } else {
        GetPageManager().showTagPage(kTagActivityPage);
    }
    bed.advance(1.5);
    ASSERT_NE(hall(), nullptr);
}

// The id is padded to two digits, as the layout's names are: tab(4) ends in
// "slv_list/btn_huodong04".
std::string ActivityTest::tab(int id) {
    char name[64];
    std::snprintf(name, sizeof name, "%sslv_list/btn_huodong%02d", kHall, id);
    return name;
}

std::string ActivityTest::subPage(int tag) const {
    char path[64];
    std::snprintf(path, sizeof path, "%spnl_content/%d", kHall, tag);
    return path;
}

bool ActivityTest::dotShown(int id) const {
    return bed.childWithTag(tab(id), kRemindImgTag) != nullptr;
}

std::vector<int> ActivityTest::glowing() const {
    std::vector<int> found;
    for (int id = 1; id <= kActivityTabCount; ++id) {
        char glow[32];
        std::snprintf(glow, sizeof glow, "btn_huodong%02deffect", id);
        // The glow is a child of its button and repeats the button's name: for tab 4 it is
        // "btn_huodong04effect".
        if (bed.find(tab(id) + "/" + glow) != nullptr) {
            found.push_back(id);
        }
    }
    return found;
}

std::vector<int> ActivityTest::madeSubPages() const {
    std::vector<int> tags;
    for (const ActivityTab& each : activityTabs()) {
        if (hall() != nullptr && hall()->subPage(each.id) != nullptr) {
            tags.push_back(each.tag);
        }
    }
    return tags;
}

int ActivityTest::shownSubPage() const {
    int shown = 0;
    for (const ActivityTab& each : activityTabs()) {
        const clsActivitySubPage* page = hall() != nullptr ? hall()->subPage(each.id) : nullptr;
        if (page != nullptr && page->isVisible()) {
            // An EXPECT, not an ASSERT, because the function returns a value; with two visible
            // pages the test fails and the later tag is returned.
            EXPECT_EQ(shown, 0) << "two sub-pages show at once";
            shown = each.tag;
        }
    }
    return shown;
}

} // namespace test
