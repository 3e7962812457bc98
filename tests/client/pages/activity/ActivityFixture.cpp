#include "ActivityFixture.h"

#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "platform/host/core/InstalledService.h"
#include "support/loopback/LoopbackClient.h"

#include <cstdio>

namespace test {

namespace {

constexpr InstanceId kLead = 11;
constexpr int kLeadType = 50000;

} // namespace

void ActivityTest::SetUp() {
    UserTest::SetUp();
    previousCalendar_ = host::setCalendarClock([this] { return calendar_; });
    host::installService<bridge::Device>(device);
}

void ActivityTest::TearDown() {
    g_eventResponse.clear();
    net.reset();
    server.reset();
    host::setCalendarClock(std::move(previousCalendar_));
    host::installService<bridge::Device>(nullptr);
    UserTest::TearDown();
}

void ActivityTest::passTime(double seconds) {
    calendar_ += seconds;
    bed.advance(0.1);
}

void ActivityTest::start(int level, const std::function<void(loopback::PlayerSave&)>& fill) {
    g_eventResponse.clear();
    net.reset();
    resetUser();
    loopback::ServerOptions options;
    PlayerInfoMsg& info = options.save.playerinfo.emplace();
    info.set_guiderecordflags(kTutorialFinished);
    info.set_name("player");
    info.set_gold(kGoldHeld);
    info.set_gem(kGemsHeld);
    HeroMsg& lead = options.save.heroes.emplace_back();
    lead.set_id(kLead);
    lead.set_type(kLeadType);
    lead.set_postion(1);
    lead.set_level(level);
    if (fill) {
        fill(options.save);
    }
    server = std::make_unique<loopback::GameServer>(std::move(options));
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.getLevel().has_value(); }));
    framesBefore_ = server->frames().size();
    bed.clearTips();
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
            EXPECT_EQ(shown, 0) << "two sub-pages show at once";
            shown = each.tag;
        }
    }
    return shown;
}

void ActivityTest::tap(const std::string& path) {
    ASSERT_TRUE(bed.tap(path)) << bed.missing();
    bed.advance(0.3);
}

std::vector<TipId> ActivityTest::tipIds() const {
    std::vector<TipId> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

std::vector<std::string> ActivityTest::sent() {
    return requestsSince(*server, framesBefore_,
                         [](const loopback::Received& received) { return received.frame.name; });
}

void ActivityTest::deliver(const std::function<bool()>& condition) {
    ASSERT_TRUE(deliverUntil(*server, condition));
    bed.advance(0.1);
}

} // namespace test
