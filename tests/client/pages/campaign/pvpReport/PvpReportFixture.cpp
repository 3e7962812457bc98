/*
 * Logs the sample player in to a loopback server whose save holds the battle reports a test gives,
 * then reads back what the client made of them: the popup, its rows, the stored seen lists and the
 * hub's dot. SetUp fixes the calendar clock at kNow and report dates its entries back from the
 * same value, so a report's age does not depend on when the test runs. start has to put the lists
 * into the save before it builds the server, which takes the options over.
 */
#include "PvpReportFixture.h"

#include "client/Session.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/response/EventResponse.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace test {
namespace {

constexpr const char* kOwnName = "青云试剑";
constexpr const char* kHubBuilding = "pnl_root/pnl_world/pnl_orgin/img_world/btn_penglaidao/img_penglaidao";

// Both sides get the same type at position 1, but the herosstates side has more health, attack and
// speed.
void addFighter(BattleReportMsg& report, int type) {
    HeroStateMsg& hero = *report.add_herosstates();
    hero.set_type(type);
    hero.set_pos(1);
    hero.set_hp(6000);
    hero.set_atk(400);
    hero.set_speed(1500);
    LineupEntryMsg& enemy = *report.add_targetstate();
    enemy.set_type(type);
    enemy.set_pos(1);
    enemy.set_hp(5000);
    enemy.set_atk(300);
    enemy.set_speed(1400);
}

} // namespace

// setCalendarClock hands back the clock it replaces, which TearDown puts back.
void PvpReportTest::SetUp() {
    UserTest::SetUp();
    calendar_ = host::setCalendarClock([] { return static_cast<double>(kNow); });
}

void PvpReportTest::TearDown() {
    g_eventResponse.clear();
    net.reset();
    server.reset();
    // Restored only after net and the server are gone, so both see the fixed clock for as long as
    // they live.
    host::setCalendarClock(calendar_);
    UserTest::TearDown();
}

void PvpReportTest::start(const std::vector<BattleReportMsg>& arena,
                          const std::vector<BattleReportMsg>& rob) {
    loopback::ServerOptions options = sampleServerOptions();
    options.save.playerinfo->set_guiderecordflags(kTutorialFinished);
    for (HeroMsg& hero : options.save.heroes) {
        hero.set_level(30);
    }
    // emplace starts from an empty message, so no report list of the sample save remains beside
    // the test's.
    PlayerInfoMsg& lists = options.save.battleRecords.emplace();
    for (const BattleReportMsg& each : arena) {
        *lists.mutable_pvpbattlerecord()->add_items() = each;
    }
    for (const BattleReportMsg& each : rob) {
        *lists.mutable_robbattlerecord()->add_items() = each;
    }
    server = std::make_unique<loopback::GameServer>(std::move(options));
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.playerid.has_value(); }));
    bed.advance(1);
    bed.clearTips();
}

// The result is the attacker's, so defended with result 2 is a win for the player. An age of 100
// gives the date kNow - 100 and the seed 107. The player's name goes on the target side when
// defending and on the other side when attacking.
BattleReportMsg PvpReportTest::report(std::int64_t age, bool defended, int result, const std::string& other) {
    BattleReportMsg entry;
    entry.set_date(kNow - age);
    entry.set_result(result);
    entry.set_targetid(defended ? kOwnId : kRivalId);
    entry.set_playername(defended ? other : kOwnName);
    entry.set_targetname(defended ? kOwnName : other);
    entry.set_seed(7 + age);
    addFighter(entry, partnerTypes().front());
    return entry;
}

// A destroyed popup still in the scene counts as closed.
clsPvpReportPage* PvpReportTest::popup() const {
    auto* page = dynamic_cast<clsPvpReportPage*>(bed.scene()->childByTag(kTagPvpReportPage));
    return page != nullptr && !page->isDestroyed() ? page : nullptr;
}

// Gives an empty list when no popup is open. A higher row has the larger y, hence the descending
// sort.
std::vector<ui::Widget*> PvpReportTest::rows() const {
    std::vector<ui::Widget*> shown;
    auto* list = dynamic_cast<ui::ScrollView*>(bed.find(kList));
    if (list == nullptr) {
        return shown;
    }
    for (const engine::NodePtr& row : list->innerContainer().children()) {
        shown.push_back(static_cast<ui::Widget*>(row.get()));
    }
    // Top first: the rows have slid to their places by now.
    std::ranges::sort(
        shown, [](const ui::Widget* a, const ui::Widget* b) { return a->position().y > b->position().y; });
    return shown;
}

// The stored table counts from 1, so the loop includes its length. A key that holds no table gives
// an empty list.
std::vector<std::int64_t> PvpReportTest::seen(std::string_view key) {
    std::vector<std::int64_t> dates;
    const Value list = g_localRepository.accountTable().get(std::string(key));
    if (!list.isTable()) {
        return dates;
    }
    for (std::size_t i = 1; i <= list.asTable()->length(); ++i) {
        dates.push_back(static_cast<std::int64_t>(list.get(static_cast<double>(i)).asNumber()));
    }
    return dates;
}

// False as well when the hub is not the current scene, so a test expecting no dot must be on the
// hub for the answer to mean anything.
bool PvpReportTest::hubDotLit() const {
    clsMainScene* hub = GetMainScene();
    engine::Node* building = hub == nullptr ? nullptr : bed.find(kHubBuilding);
    return building != nullptr && building->childByTag(kRemindImgTag) != nullptr;
}

} // namespace test
