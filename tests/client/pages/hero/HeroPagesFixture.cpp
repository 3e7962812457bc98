/*
 * Builds a partner screen over a loopback server and gives the tests touches to drive it and text
 * lines to check what it sent. start() undoes the previous screen and connection, logs in with a
 * new save, pushes the gear, notes how many frames the server has seen and then shows the screen.
 * The touch helpers find widgets by path or world point and advance the bed so that animations
 * finish. sent() turns the frames after that mark into lines through describe(), so the mark has
 * to be taken after login and before the screen opens.
 */
#include "HeroPagesFixture.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/units/herobag/HeroBag.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Touch.h"
#include "support/loopback/LoopbackClient.h"

#include <heroinfo.pb.h>
#include <item.pb.h>
#include <treasure.pb.h>

namespace test {

namespace {

const std::string kScreen = "kTagHeroPage/pnl_root/";
const std::string kLineup = kScreen + "pnl_xinxi/kTagLineupPage/pnl_root/pnl_zhenwei/";
const std::string kPickerList = "kTagBagOperationPage/kTagHeroBag";

// Joins ids with commas in message order, so 31 and 32 give "31,32" and an empty list gives an
// empty string.
std::string idsText(const google::protobuf::RepeatedField<std::int64_t>& ids) {
    std::string text;
    for (const std::int64_t id : ids) {
        text += (text.empty() ? "" : ",") + std::to_string(id);
    }
    return text;
}

// Makes the one-line form of a request that sent() returns. A message with no branch here is shown
// by its bare name, so an unexpected request still turns up in a comparison.
std::string describe(const loopback::Received& received) {
    const std::string& name = received.frame.name;
    if (name == "heroFormationRequest") {
        const auto r = received.body<heroFormationRequest>();
        std::string text = name;
        // The has_ flag tells a position left out of the message from one sent as 0. Only fields
        // that were set are printed, under their 1-based position: heromember2 set to 12 gives "
        // 2:12".
        const std::array<std::pair<bool, std::int64_t>, 6> members = {{
            {r->has_heromember1(), r->heromember1()},
            {r->has_heromember2(), r->heromember2()},
            {r->has_heromember3(), r->heromember3()},
            {r->has_heromember4(), r->heromember4()},
            {r->has_heromember5(), r->heromember5()},
            {r->has_heromember6(), r->heromember6()},
        }};
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].first) {
                text += " " + std::to_string(i + 1) + ":" + std::to_string(members[i].second);
            }
        }
        return text;
    }
    if (name == "msgEquip") {
        const auto r = received.body<msgEquip>();
        return name + " " + idsText(r->id()) + " -> " + std::to_string(r->heroid());
    }
    if (name == "treasureEquip") {
        const auto r = received.body<treasureEquip>();
        return name + " " + std::to_string(r->id()) + " -> " + std::to_string(r->heroid());
    }
    if (name == "msgUnEquip") {
        return name + " " + std::to_string(received.body<msgUnEquip>()->id());
    }
    if (name == "treasureUnEquip") {
        return name + " " + std::to_string(received.body<treasureUnEquip>()->id());
    }
    return name;
}

} // namespace

void HeroPagesTest::SetUp() {
    UserTest::SetUp();
}

void HeroPagesTest::TearDown() {
    // Empty when start() never ran or when the test closed the screen itself and reset the
    // pointer.
    if (screen_) {
        screen_->destroy();
        screen_.reset();
    }
    g_eventResponse.clear();
    net.reset();
    server.reset();
    UserTest::TearDown();
}

void HeroPagesTest::start(int leadLevel, HeroSubPage tab) {
    if (screen_) {
        screen_->destroy();
        screen_.reset();
    }
    // The picker hangs on the scene, not on the screen, so destroying the screen leaves it behind.
    // A leftover would make pickerOpen() true for the next row of a table test.
    if (engine::Node* picker = bed.find("kTagBagOperationPage")) {
        bed.scene()->removeChild(*picker);
    }
    // Drops the answers still awaited from the previous run, which would otherwise look pending to
    // deliverSave().
    g_eventResponse.clear();
    net.reset();
    resetUser();

    const std::vector<int> partners = partnerTypes();
    // kA and kD share a family; levels order the bench in the picker: kC, kD, kE.
    types = {{kLead, VAR_LEAD_HERO[0]}, {kA, partners[0]}, {kD, partners[1]},
             {kB, partners[2]},         {kC, partners[3]}, {kE, partners[4]}};
    loopback::ServerOptions options;
    PlayerInfoMsg& info = options.save.playerinfo.emplace();
    info.set_name("player");
    info.set_guiderecordflags(kTutorialFinished);
    // Each entry is id, position, level. Position 0 is the bench, so the line-up is the lead, kA
    // and kB at positions 1 to 3.
    const std::vector<std::tuple<InstanceId, int, int>> heroes = {
        {kLead, 1, leadLevel}, {kA, 2, 8}, {kB, 3, 7}, {kC, 0, 30}, {kD, 0, 20}, {kE, 0, 10}};
    for (const auto& [id, position, level] : heroes) {
        HeroMsg& hero = options.save.heroes.emplace_back();
        hero.set_id(id);
        hero.set_type(types[id]);
        hero.set_postion(position);
        hero.set_level(level);
    }
    server = std::make_unique<loopback::GameServer>(std::move(options));
    // The login is complete once the client's own team holds the three partners with a position;
    // the bench does not count.
    ASSERT_NO_FATAL_FAILURE(enterGame(*server, [] { return g_User.team && g_User.team->size() == 3; }));

    // The gear the server does not keep: two pieces, a mount and an artefact on kA.
    asynInfo gear;
    // Only adds to the message; nothing reaches the client until push(gear) below.
    const auto wear = [&](InstanceId id, int type) {
        EquipMsg& piece = *gear.mutable_equipinfo()->add_items();
        piece.set_id(id);
        piece.set_type(type);
        piece.set_heroid(kA);
    };
    wear(kWeapon,
         firstRow(g_equipDataConfig, [](const EquipmentRow& row) { return row.slot == VAR_EQUIP_WUQI; }));
    wear(kHelmet,
         firstRow(g_equipDataConfig, [](const EquipmentRow& row) { return row.slot == VAR_EQUIP_TOUKUI; }));
    const auto carry = [&](InstanceId id, int category) {
        TreasureMsg& treasure = *gear.mutable_treasureinfo()->add_items();
        treasure.set_id(id);
        treasure.set_type(
            firstRow(g_treasureDataConfig, [&](const TreasureRow& row) { return row.category == category; }));
        treasure.set_heroid(kA);
    };
    carry(kMount, VAR_ZUOQI);
    carry(kArtefact, VAR_FABAO);
    push(gear);

    // Taken after the login, so sent() starts with what the screen itself sends.
    framesBefore_ = server->frames().size();
    screen_ = std::make_shared<clsHeroPage>(tab);
    screen_->show();
    bed.advance(1);
    bed.clearTips();
}

clsLineupPage& HeroPagesTest::lineup() const {
    clsLineupPage* page = screen_->lineupPage();
    // Throws because a gtest fatal assertion can only be used in a function that returns void.
    if (page == nullptr) {
        throw std::logic_error("the line-up tab was never shown");
    }
    return *page;
}

std::string HeroPagesTest::positionPath(clsLineupPage& page, int position) {
    return kLineup + page.positionWidget(position)->name();
}

engine::Vec2 HeroPagesTest::centre(int position) const {
    const ui::Widget* widget = lineup().positionWidget(position);
    // A widget's position is relative to its parent, so the parent does the conversion to world
    // space.
    return widget->parent()->convertToWorldSpace(widget->position());
}

void HeroPagesTest::touchPath(int from, engine::Vec2 to, int moves) {
    engine::TouchDispatcher& touch = engine::director().touch();
    const engine::Vec2 start = centre(from);
    touch.touchBegan(start);
    // Moves in equal steps: with 10 moves the fifth is halfway and the tenth lands on the target,
    // where the touch then ends. With 0 moves the loop is skipped and only the down and up are
    // sent.
    for (int i = 1; i <= moves; ++i) {
        const double t = static_cast<double>(i) / moves;
        touch.touchMoved({start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t});
    }
    touch.touchEnded(to);
}

void HeroPagesTest::dragTo(int from, engine::Vec2 to, int moves) {
    touchPath(from, to, moves);
    bed.advance(0.5);
}

void HeroPagesTest::tapPosition(int position) {
    ASSERT_TRUE(bed.tap(positionPath(lineup(), position))) << bed.missing();
    bed.advance(0.5);
}

void HeroPagesTest::tapTab(const std::string& button) {
    ASSERT_TRUE(bed.tap(kScreen + "pnl_huoban/" + button)) << bed.missing();
    bed.advance(1);
}

bool HeroPagesTest::pickerOpen() const {
    return bed.find("kTagBagOperationPage") != nullptr;
}

void HeroPagesTest::pick(InstanceId hero, const std::string& button) {
    auto* bag = dynamic_cast<clsHeroBag*>(bed.find(kPickerList));
    ASSERT_NE(bag, nullptr) << "no picker is open";
    // The list's widgets are numbered from 1 in the order of getPageContent(), so the third
    // partner listed is behind btn_item3.
    int row = 0;
    for (const OwnedHero& listed : bag->getPageContent()) {
        ++row;
        if (listed.id == hero) {
            ASSERT_TRUE(bed.tap(kPickerList + "/pnl_bag/slv_container/btn_item" + std::to_string(row) +
                                "/pnl_card/" + button))
                << bed.missing();
            // Long enough for the picker's list and then the page to play their exits.
            bed.advance(1);
            return;
        }
    }
    FAIL() << "the picker does not list " << hero;
}

std::vector<std::string> HeroPagesTest::sent() {
    return requestsSince(*server, framesBefore_, describe);
}

void HeroPagesTest::deliverSave() {
    // Waits on the client's own record of open requests, so it returns once the client has handled
    // the answer, not merely once the server has sent it.
    ASSERT_TRUE(deliverUntil(*server, [] { return !g_eventResponse.isPending("heroFormationResponse"); }));
    bed.advance(0.5);
}

} // namespace test
