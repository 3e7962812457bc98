/*
 * Runs the shop screen against a loopback server and gives tests the means to act on it and to
 * read back what was sent. start() turns a Player into a save, builds the server from it and logs
 * in; open() then puts up a screen, and the alert helpers answer its dialogs. Purchases and
 * refreshes are read from the frames the server received, spendings from the recording device, and
 * tips from the bed. A test has to call start() before open() or a delivery, because both need the
 * server and the player's data.
 */
#include "StoreFixture.h"

#include "client/Session.h"
#include "client/pages/store/MallStorePage.h"
#include "client/units/Alert.h"
#include "client/utils/response/EventResponse.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/core/InstalledService.h"
#include "platform/ui/WidgetLookup.h"
#include "support/loopback/LoopbackClient.h"

#include <shop.pb.h>

namespace test {

void StoreTest::SetUp() {
    UserTest::SetUp();
    // The previous clock is kept because the source is shared by the whole process; TearDown()
    // puts it back.
    previousCalendar = host::setCalendarClock([] { return kNow; });
    host::installService<bridge::Device>(device);
}

void StoreTest::TearDown() {
    // The screen goes first, while the connection and the server still exist, and the client's
    // side goes before the server.
    close();
    g_eventResponse.clear();
    net.reset();
    server.reset();
    host::installService<bridge::Device>(nullptr);
    host::setCalendarClock(previousCalendar);
    UserTest::TearDown();
}

void StoreTest::start() {
    start(Player());
}

void StoreTest::start(const Player& player) {
    loopback::ServerOptions options;
    PlayerInfoMsg& info = options.save.playerinfo.emplace();
    info.set_guiderecordflags(kTutorialFinished);
    info.set_name("player");
    info.set_vip(player.vip);
    info.set_gem(player.gem);
    info.set_gold(player.gold);
    info.set_soul(player.soul);
    info.set_prestige(player.prestige);
    // One hour after the fixed clock, 1780308000 + 3600 = 1780311600. As that clock stands still,
    // the refresh stays ahead for the whole test unless the test moves the clock.
    info.set_shoprefreshcd(static_cast<std::int64_t>(kNow) + 3600);
    HeroMsg& lead = options.save.heroes.emplace_back();
    lead.set_id(1);
    lead.set_type(VAR_LEAD_HERO[0]);
    lead.set_postion(1);
    lead.set_level(player.level);
    if (player.refreshTokens > 0) {
        ItemMsg& tokens = options.save.items.emplace_back();
        tokens.set_id(1);
        tokens.set_type(kRefreshToken);
        tokens.set_count(player.refreshTokens);
    }
    info.set_buystaminacount(player.staminaBought);
    PlayerInfoMsg& shops = options.save.shops.emplace();
    // Touching the mutable record marks it as present though empty, so the save holds a record
    // even when the player bought nothing. The test's own function runs afterwards and can fill
    // it.
    shops.mutable_goodsbuyrecord();
    if (player.shops) {
        player.shops(shops);
    }
    options.save.shopDay = player.shopDay;
    server = std::make_unique<loopback::GameServer>(std::move(options));
    // Waits for both the team and the mystery shop's goods, so a screen opened next finds them.
    // Tips from the login are then dropped to keep them out of tipIds().
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.team && g_User.specialShop.has_value(); }));
    bed.clearTips();
}

clsStoreActionPage& StoreTest::open(std::optional<int> kind) {
    // An earlier screen is destroyed first, so at most one made by this fixture is open. The
    // returned reference is valid until the next close() or open().
    close();
    screen = std::make_shared<clsStoreActionPage>(kind);
    screen->show();
    bed.advance(1);
    return *screen;
}

void StoreTest::close() {
    if (screen) {
        screen->destroy();
        screen.reset();
        bed.advance(0.1);
    }
}

std::string StoreTest::tabPath(int tabTag, const std::string& widget) {
    return "kTagStoreActionPage/pnl_root/pnl_xinxi/" + std::to_string(tabTag) + "/pnl_root/pnl_caozuoqu/" +
           widget;
}

void StoreTest::tapIn(engine::Node& root, const std::string& path) {
    engine::Node* node = ui::findPath(&root, path);
    ASSERT_NE(node, nullptr) << "nothing at " << path;
    ASSERT_TRUE(engine::tapNode(*node).reached) << path << " takes no tap";
    bed.advance(0.3);
}

std::string StoreTest::alertText() const {
    const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
    return alert ? alert->content() : std::string();
}

void StoreTest::confirmAlert() {
    // The global holds a weak pointer, so lock() gives null once the dialog is gone. The local
    // pointer keeps the alert alive through the tap, even if that closes it.
    const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
    ASSERT_TRUE(alert) << "no dialog is open";
    bed.advance(0.3);
    ASSERT_TRUE(engine::tapNode(alert->leftButton()).reached);
    bed.advance(0.1);
}

void StoreTest::cancelAlert() {
    const std::shared_ptr<clsAlert> alert = g_curAlert.lock();
    ASSERT_TRUE(alert) << "no dialog is open";
    bed.advance(0.3);
    ASSERT_TRUE(engine::tapNode(alert->rightButton()).reached);
    bed.advance(0.1);
}

void StoreTest::deliver(const std::function<bool()>& condition) {
    ASSERT_TRUE(deliverUntil(*server, condition));
    bed.advance(0.1);
}

void StoreTest::confirmAndAwait(const std::string& answer) {
    ASSERT_NO_FATAL_FAILURE(confirmAlert());
    // The press has to come first: the request makes the answer pending, and a name that is not
    // pending would end the wait at once.
    ASSERT_NO_FATAL_FAILURE(deliver([&] { return !g_eventResponse.isPending(answer); }));
}

std::vector<std::pair<int, int>> StoreTest::purchases() const {
    std::vector<std::pair<int, int>> sent;
    // The frames belong to the current server, and start() builds a new one, so the list begins
    // empty after each start. A frame that does not parse is left out.
    for (const host::Frame& frame : server->frames()) {
        buyGoods request;
        if (frame.name == "buyGoods" && request.ParseFromString(frame.body)) {
            sent.emplace_back(request.shoptype(), request.goodsid());
        }
    }
    return sent;
}

std::vector<int> StoreTest::refreshes() const {
    std::vector<int> sent;
    for (const host::Frame& frame : server->frames()) {
        refreshShopRequest request;
        if (frame.name == "refreshShopRequest" && request.ParseFromString(frame.body)) {
            sent.push_back(request.shoptype());
        }
    }
    return sent;
}

std::vector<std::string> StoreTest::spendings() const {
    std::vector<std::string> reported;
    // The device outlives start(), so reports from before a second start remain until the test
    // clears it.
    for (const std::string& call : device->calls()) {
        if (call.starts_with("currencySpending")) {
            reported.push_back(call);
        }
    }
    return reported;
}

std::vector<TipId> StoreTest::tipIds() const {
    std::vector<TipId> ids;
    for (const ShownTip& tip : bed.tips()) {
        ids.push_back(tip.id);
    }
    return ids;
}

} // namespace test
