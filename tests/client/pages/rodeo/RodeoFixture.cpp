/*
 * Builds a player's save, logs in against the loopback server, opens the hub through the page
 * manager and reads back what its widgets show. Pages and rows are looked up afresh on each call,
 * so the helpers keep no state of their own between steps. A test calls start first, then openHub
 * or openArena, since the later helpers rely on the server, connection and scene that login sets
 * up. Waiting goes through stepUntil, which moves packets and virtual time together.
 */
#include "RodeoFixture.h"

#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"

#include <algorithm>

namespace test {

namespace {

constexpr InstanceId kLead = 11;

} // namespace

void RodeoTest::start(const Player& player) {
    loopback::ServerOptions options;
    PlayerInfoMsg& info = addPlayer(options.save);
    info.set_playerid(10001);
    info.set_vip(player.vip);
    info.set_gem(player.gem);
    info.set_prestige(120);
    info.set_freerankbattlecount(player.freeAttempts);
    info.set_buypvpcount(player.bought);
    addLead(options.save, kLead, VAR_LEAD_HERO[0], player.level);
    if (player.fragment) {
        ItemMsg& chip = options.save.treasureChips.emplace_back();
        chip.set_id(41);
        chip.set_type(itemWhere([](const ItemRow& row) {
                          return row.category == static_cast<int>(Enum_ItemCategory::Treasure_Fragment);
                      }).id);
        chip.set_count(1);
    }
    // Runs after the defaults are written, so a test's fill sees the whole save and can override
    // any of it; the save is moved into the server right after.
    if (player.fill) {
        player.fill(options.save);
    }
    // The level is empty until the player's record has reached the client, so its presence marks
    // the login as done.
    ASSERT_NO_FATAL_FAILURE(startServer(std::move(options), [] { return g_User.getLevel().has_value(); }));
}

void RodeoTest::openHub(std::optional<FunctionPage> feature) {
    // As the hub's entries and the task page's shortcuts do: the hub's widgets go first.
    GetMainScene()->hideUI();
    if (feature) {
        GetPageManager().showFunctionPage(*feature);
    } else {
        GetPageManager().showTagPage(kTagRodeoActionPage);
    }
    bed.advance(1.5);
    ASSERT_NE(hub(), nullptr);
}

std::string RodeoTest::tab(const std::string& button) {
    std::string path = kHub;
    path.append("pnl_biaoqian/").append(button);
    return path;
}

std::string RodeoTest::tabPage(int tag) {
    std::string path = kHub;
    path.append(std::to_string(tag));
    return path;
}

std::vector<int> RodeoTest::madeTabs() const {
    std::vector<int> tags;
    for (const RodeoTab& each : rodeoTabs()) {
        if (hub() != nullptr && hub()->tabPage(each.kind) != nullptr) {
            tags.push_back(each.tag);
        }
    }
    return tags;
}

// Visible pages are checked one by one: a second one fails the test without stopping it, and the
// later tag is returned.
int RodeoTest::shownTab() const {
    int shown = 0;
    for (const RodeoTab& each : rodeoTabs()) {
        const clsBasePage* page = hub() != nullptr ? hub()->tabPage(each.kind) : nullptr;
        if (page != nullptr && page->isVisible()) {
            EXPECT_EQ(shown, 0) << "two tab pages show at once";
            shown = each.tag;
        }
    }
    return shown;
}

void RodeoTest::openArena() {
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(deliver([this] { return !arenaRows().empty(); }));
    bed.advance(1.5);
}

std::string RodeoTest::arenaPath(const std::string& widget) {
    std::string path = kHub;
    path.append(std::to_string(kTagActivityPvPPage)).append("/pnl_root/").append(widget);
    return path;
}

// Texts are copied, but each row's widget is a raw pointer into the live list, so read the rows
// again after the list is rebuilt.
std::vector<RodeoTest::ArenaRow> RodeoTest::arenaRows() const {
    std::vector<ArenaRow> rows;
    auto* list = dynamic_cast<ui::ScrollView*>(bed.find(arenaPath("pnl_caozuoqu/slv_player")));
    if (list == nullptr) {
        return rows;
    }
    // Numbers may be atlas or text labels, so both are tried; a path that finds neither gives an
    // empty string.
    const auto string = [](engine::Node* row, const std::string& path) {
        engine::Node* node = ui::findPath(row, path);
        if (const auto* digits = dynamic_cast<const ui::AtlasLabel*>(node)) {
            return digits->string();
        }
        if (const auto* text = dynamic_cast<const ui::TextLabel*>(node)) {
            return text->string();
        }
        return std::string();
    };
    for (const engine::NodePtr& child : list->innerContainer().children()) {
        auto* row = dynamic_cast<ui::Widget*>(child.get());
        if (row == nullptr) {
            continue;
        }
        ArenaRow shown;
        shown.rank = string(row, "lba_mingci");
        shown.name = string(row, "img_ditu/lbt_name");
        shown.level = string(row, "img_ditu/img_lv/lba_lv");
        shown.challenge = ui::findPath(row, "btn_tiaozhan")->isVisible();
        shown.countdown = ui::findPath(row, "lbt_daojishi")->isVisible();
        if (const auto* icon = dynamic_cast<const ui::ImageView*>(ui::findPath(row, "img_icon"))) {
            shown.icon = icon->texture().name;
        }
        shown.nameColor = ui::findPath(row, "img_ditu/lbt_name")->color();
        shown.widget = row;
        rows.push_back(shown);
    }
    // Height grows upward, so descending y puts the top row first: rows at 100, 300 and 200 come
    // back as 300, 200, 100, whatever their order as children.
    std::ranges::sort(rows, std::greater{}, [](const ArenaRow& row) { return row.widget->position().y; });
    return rows;
}

bool RodeoTest::stepUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before time moves, so one that already holds costs no virtual time.
    // With 1 second it is tested at 0, 0.25, 0.5 and 0.75, then once more after the last step.
    for (double passed = 0; passed < seconds; passed += 0.25) {
        server->pump();
        net->processPacket();
        if (condition()) {
            return true;
        }
        bed.advance(0.25);
    }
    return condition();
}

bool RodeoTest::atHub() {
    return GetMainScene() == engine::director().runningScene();
}

void RodeoTest::leaveForHub(int rounds, double waitEach) {
    // With 4 rounds and a wait of 2, at most 4 x (1 + 2) = 12 virtual seconds pass. A round that
    // doesn't reach the hub is no failure by itself; only the check after the loop decides.
    for (int round = 0; round < rounds && !atHub(); ++round) {
        bed.advance(1);
        if (bed.find("kTagResultPage") != nullptr) {
            ASSERT_TRUE(bed.tap("kTagResultPage/pnl_root")) << bed.missing();
        }
        stepUntil(atHub, waitEach);
    }
    ASSERT_TRUE(atHub());
    bed.advance(1);
}

} // namespace test
