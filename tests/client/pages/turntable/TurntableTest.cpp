// The two prize wheels against the loopback server, opened from the hub's wheel buttons in their
// event windows: the ring's path to the server's slots and its durations, the gem wheel's price,
// taps ignored while a spin plays and taken again after it (also when the machine's animation
// never ends), a slot list from the server that names no slot of the wheel, and both wheels
// drawn after their spins against their reference images.

#include "CH/ch_activity/Turntable.h"

#include "CH/ch_common/RuleTestServices.h"
#include "HubPicture.h"
#include "LoopbackPageFixture.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/turntable/TurntablePage.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Clock.h"
#include "support/LocalFields.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <activity.pb.h>

namespace {

using testing::ElementsAre;

// Scripts the server's random rolls so that a spin has to stop on chosen slots, then taps the
// wheel, delivers the answer and compares the page's path, ring, counters and sent requests with
// values worked out by hand. The rolls must be in place before the request reaches the server.
// isTouchEvent() tells the state of a spin: it turns false when the answer arrives and true again
// after the last landing. ringPath() stays empty until the machine's lead-in is over, so a test
// first advances past that and then reads the path to learn how long to wait.
constexpr const char* kFreeButton = "pnl_root/btn_shuiguoji";
constexpr const char* kGemButton = "pnl_root/btn_shuiguoji2";
// Both boards end in a slash so that a widget's name can be appended directly; a lookup of the
// board itself has to cut it off.
constexpr const char* kFreeBoard = "kTagTurntablePage/pnl_root/pnl_content/pnl_play/";
constexpr const char* kGemBoard = "kTagGemTurntablePage/pnl_root/pnl_content/pnl_play/";

// The server's roll that draws the slot of the wheel (the first roll inside its weight).
int rollFor(const std::vector<WeightedLoot>& wheel, int slot) {
    // Slots and rolls count from 1, the vector from 0. The weights of all earlier slots are added
    // up: with weights 10 and 20 in front of it, slot 3 gets 1 + 10 + 20 = 31, and slot 1 always
    // gets roll 1.
    int roll = 1;
    for (int i = 1; i < slot; ++i) {
        roll += wheel[static_cast<std::size_t>(i - 1)].weight;
    }
    return roll;
}

// One roll per turn, in the order of the stops; the order carries over to the ring's path.
std::vector<int> rollsFor(const std::vector<WeightedLoot>& wheel, const std::vector<int>& slots) {
    std::vector<int> rolls;
    for (const int slot : slots) {
        rolls.push_back(rollFor(wheel, slot));
    }
    return rolls;
}

// A stretch of moves at one even pace, for the gem wheel's expected path.
std::vector<RingMove> moves(const std::vector<int>& slots, double seconds) {
    std::vector<RingMove> made;
    for (const int slot : slots) {
        made.push_back({slot, seconds});
    }
    return made;
}

// Sums the moves' own seconds only. Pauses at the landings are not in the path, so callers add
// them.
double total(const std::vector<RingMove>& path) {
    double sum = 0;
    for (const RingMove& move : path) {
        sum += move.seconds;
    }
    return sum;
}

// Holds the steps the tests share: a login on a chosen day, opening a wheel by its hub button,
// reading back the requests, and playing one spin to its end. The helpers that contain ASSERTs
// return void and are called through ASSERT_NO_FATAL_FAILURE, since a failed ASSERT leaves just
// the helper and not the test.
class Turntable : public test::LoopbackPageTest {
protected:
    Turntable() : LoopbackPageTest(0) {}

    // The player logged in on the day, a level-20 lead (the wheels open at 15).
    void startServer(double day, const std::function<void(PlayerInfoMsg&)>& fill) {
        // Set before the server starts, so that the login already happens on the day whose event
        // offers the wheel.
        setCalendar(day);
        loopback::ServerOptions options;
        PlayerInfoMsg& player = test::addPlayer(options.save);
        // Set ahead of fill, so that a test can replace it with its own amount.
        player.set_gem(1000);
        fill(player);
        test::addLead(options.save, 1, VAR_LEAD_HERO[0], 20);
        // The gem count has no value until the player's record has come in, which makes it the
        // sign that the login is through.
        ASSERT_NO_FATAL_FAILURE(
            LoopbackPageTest::startServer(std::move(options), [] { return g_User.gem.has_value(); }));
    }

    // As a player opens it: the hub's wheel button, then the pop-in.
    template <class Page>
    Page& open(const char* button, int tag) {
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. A page that
        // is missing or of another type ends the test by the exception below, as there is nothing
        // to return a reference to.
        EXPECT_TRUE(bed.tap(button));
        bed.advance(0.5);
        auto* page = dynamic_cast<Page*>(GetPageManager().getPage(tag));
        if (page == nullptr) {
            throw std::logic_error("the wheel did not open");
        }
        return *page;
    }

    // Sent since the start, as "name field" lines.
    std::vector<std::string> requests() const {
        return sent([](const loopback::Received& frame) {
            if (frame.frame.name == "turntableRequest") {
                turntableRequest body;
                body.ParseFromString(frame.frame.body);
                return "turntableRequest " + std::to_string(body.turntype());
            }
            if (frame.frame.name == "gemTurntableRequest") {
                gemTurntableRequest body;
                body.ParseFromString(frame.frame.body);
                // One turn and ten turns use the same message and differ in this flag alone, so
                // the line has to spell it out.
                return std::string("gemTurntableRequest ") + (body.istencount() ? "ten" : "one");
            }
            // Other messages keep their bare name instead of being dropped, so an unexpected one
            // upsets the exact lists in the tests.
            return frame.frame.name;
        });
    }

    // A tap on the dimmed screen beside the machine: the closing tap.
    static void tapBeside() {
        // Sent to the dispatcher as a raw touch at a point, because the dimmed area is hit by
        // position and not by a widget's path.
        engine::TouchDispatcher& touch = engine::director().touch();
        touch.touchBegan({10, 40});
        touch.touchEnded({10, 40});
    }

    // The spin the page plays to its end: taps on the page are refused until the last landing.
    void playSpin(clsTurntablePage& page, const std::string& button) {
        // Precondition: the answer has been delivered and the spin is on. Called any earlier, the
        // page would still take input and the taps below would act.
        ASSERT_FALSE(page.isTouchEvent());
        const std::size_t sent = requests().size();
        bed.advance(0.2); // past the shared debounce of the tap that started it
        // On an idle page this tap closes the wheel. Here it must do nothing, which is checked at
        // the end by the page still being there.
        tapBeside();
        bed.advance(0.3);
        // bed.tap still succeeds during a spin, so its result does not show whether the page
        // acted. The unchanged number of requests does.
        ASSERT_TRUE(bed.tap(button));
        bed.advance(1.1); // the machine's lead-in
        ASSERT_FALSE(page.ringPath().empty()) << "the path starts when the lead-in ends";
        // A lead move pauses its time, then slides it; the landings pause 0.8 s.
        bed.advance(2 * total(page.ringPath()) + clsTurntablePage::kLandingPause * 10);
        EXPECT_TRUE(page.isTouchEvent());
        EXPECT_NE(GetPageManager().getPage(page.tag()), nullptr)
            << "the tap during the spin did not close it";
        EXPECT_EQ(requests().size(), sent) << "the turn tapped during the spin was not sent";
    }
};

TEST_F(Turntable, FreeWheelRunsItsPathToEachFirstStopWithItsDurations) {
    ASSERT_NO_FATAL_FAILURE(startServer(test::localMoment(2015, 2, 5, 12),
                                        [](PlayerInfoMsg& player) { player.set_turntablecount(3); }));
    auto& page = open<clsTurntablePage>(kFreeButton, kTagTurntablePage);
    EXPECT_EQ(bed.text(std::string(kFreeBoard) + "lba_cishu"), "3");

    // The first lap begins with the move to slot 2 and slows down as it goes: slot 2 takes 0.028
    // s, slot 16 takes 0.084 s.
    std::vector<RingMove> firstLap;
    for (int slot = 2; slot <= 16; ++slot) {
        firstLap.push_back({slot, 0.02 + slot * 0.004});
    }
    // The lap completes on slot 1: b = 0.02 + 16 * 0.004 + 0.05, u = 0.004 + 0.0015.
    constexpr double kLapBase = 0.134;
    constexpr double kLapIncrement = 0.0055;
    std::vector<RingMove> toOne = firstLap;
    // 0.134 + 0.0055 = 0.1395 s for slot 1, after the 15 moves of the lap.
    toOne.push_back({1, kLapBase + kLapIncrement});
    std::vector<RingMove> toFive = toOne;
    for (int slot = 2; slot <= 5; ++slot) {
        // A stop in the first half comes after a full lap. For slot 5 that makes 15 + 1 + 4 = 20
        // moves, the last one taking 0.134 + 5 * 0.0055 = 0.1615 s.
        toFive.push_back({slot, kLapBase + slot * kLapIncrement});
    }
    // Slot 9 lies past the half of the sixteen, so the ring goes there without a lap: 8 moves,
    // slower from the start, from 0.06 s for slot 2 to 0.165 s for slot 9.
    std::vector<RingMove> toNine;
    for (int slot = 2; slot <= 9; ++slot) {
        toNine.push_back({slot, 0.03 + 0.015 * slot});
    }
    const struct {
        int stop;
        std::vector<RingMove> path;
    } cases[] = {{1, toOne}, {5, toFive}, {9, toNine}};

    int left = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE("first stop " + std::to_string(c.stop));
        // Made anew for each case with a single roll, as one spin draws once.
        test::ScriptedRandom draw({rollFor(ch_getTurntableAward(), c.stop)});
        ASSERT_TRUE(bed.tap(std::string(kFreeBoard) + "btn_play"));
        // The page stops taking input when the answer arrives, which is what playSpin requires.
        ASSERT_TRUE(test::deliverUntil(*server, [&page] { return !page.isTouchEvent(); }));
        ASSERT_NO_FATAL_FAILURE(playSpin(page, std::string(kFreeBoard) + "btn_play"));
        ASSERT_EQ(page.ringPath().size(), c.path.size());
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            EXPECT_EQ(page.ringPath()[i].slot, c.path[i].slot) << "move " << i + 1;
            // Compared with a tolerance because the page and the test may add up the same
            // fractions in a different order.
            EXPECT_NEAR(page.ringPath()[i].seconds, c.path[i].seconds, 1e-9) << "move " << i + 1;
        }
        // childWithTag takes the path of the parent itself, so the board's trailing slash is cut
        // off first.
        engine::Node* ring =
            bed.childWithTag(std::string(kFreeBoard).substr(0, std::string(kFreeBoard).size() - 1),
                             clsTurntablePage::kRingTag);
        // The zero in the name is written out, which fits the one-digit stops of these cases.
        engine::Node* slot = bed.find(std::string(kFreeBoard) + "pnl_item0" + std::to_string(c.stop));
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(slot, nullptr);
        EXPECT_NEAR(ring->position().x, slot->position().x + 50, 1e-6) << "the ring ends on the stop";
        EXPECT_NEAR(ring->position().y, slot->position().y + 50, 1e-6);
        // The decrement sits inside the macro, which evaluates its arguments once. The label check
        // below needs the lowered value, so the two lines must keep their order.
        EXPECT_EQ(g_User.turntableCount, --left) << "the server took the turn";
        EXPECT_EQ(bed.text(std::string(kFreeBoard) + "lba_cishu"), std::to_string(left));
    }
    // The button was tapped six times, twice per case. Three requests show that the taps during
    // the spins were dropped.
    EXPECT_THAT(requests(), ElementsAre("turntableRequest 1", "turntableRequest 1", "turntableRequest 1"));

    // Hidden so that the marquee's text is no part of the compared picture.
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "free_wheel_on_nine.png", "turntable-");

    // Idle again: the closing tap closes it.
    tapBeside();
    bed.advance(0.5);
    EXPECT_EQ(GetPageManager().getPage(kTagTurntablePage), nullptr);
}

TEST_F(Turntable, FreeWheelWithoutTurnsShowsZeroAndSendsNothingAndItsRecruitButtonLeads) {
    // A count below zero must be treated as no turns: the label shows 0 and the tap brings tip
    // 22001 in place of a request.
    ASSERT_NO_FATAL_FAILURE(startServer(test::localMoment(2015, 2, 5, 12),
                                        [](PlayerInfoMsg& player) { player.set_turntablecount(-2); }));
    auto& page = open<clsTurntablePage>(kFreeButton, kTagTurntablePage);
    EXPECT_EQ(bed.text(std::string(kFreeBoard) + "lba_cishu"), "0");
    ASSERT_TRUE(bed.tap(std::string(kFreeBoard) + "btn_play"));
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().back().id, 22001);
    EXPECT_TRUE(page.isTouchEvent());
    EXPECT_TRUE(requests().empty());

    // Lets the time pass in which a second tap would be ignored, before the next button is tried.
    bed.advance(0.5);
    ASSERT_TRUE(bed.tap("kTagTurntablePage/pnl_root/pnl_content/pnl_shuoming/btn_zhaomu"));
    bed.advance(1);
    EXPECT_EQ(GetPageManager().getPage(kTagTurntablePage), nullptr);
    EXPECT_NE(GetPageManager().getPage(kTagHeroPage), nullptr) << "the partner screen on recruiting";
}

TEST_F(Turntable, GemWheelPricesItsTurnsAndSpinsTenStopsAtAnEvenPace) {
    ASSERT_NO_FATAL_FAILURE(startServer(test::localMoment(2015, 4, 10, 12), [](PlayerInfoMsg& player) {
        player.set_turntablegemcount(13);
        player.set_gem(1000);
    }));
    auto& page = open<clsGemTurntablePage>(kGemButton, kTagGemTurntablePage);
    const std::string board = kGemBoard;
    // The player logged in with thirteen free turns. This push takes them away while the page is
    // open, so the price below also shows that the page follows the record.
    pushPlayer([](PlayerInfoMsg& player) { player.set_turntablegemcount(0); });
    EXPECT_EQ(bed.text(board + "img_hengtiao/lba_xiaohao"), "68");
    EXPECT_TRUE(bed.isShown(board + "img_hengtiao/img_yuanbao"));
    EXPECT_FALSE(bed.isShown(board + "img_hengtiao/img_mianfei"));

    // The price of ten turns by the free turns the record holds, offered with consent; more
    // free turns than ten (the server's thirteen) cost nothing, never a negative price.
    const struct {
        int freeTurns;
        // A turn costs 68 and the free ones are taken off first: (10 - 0) * 68 = 680 and (10 - 3)
        // * 68 = 476. With 13 free turns the difference would be -3, and the price stops at 0.
        int price;
    } prices[] = {{0, 680}, {3, 476}, {13, 0}};
    for (const auto& c : prices) {
        pushPlayer([&c](PlayerInfoMsg& player) { player.set_turntablegemcount(c.freeTurns); });
        bed.clearTips();
        bed.advance(0.3);
        ASSERT_TRUE(bed.tap(board + "btn_shichou"));
        ASSERT_EQ(bed.tips().size(), 1U) << c.freeTurns << " free";
        EXPECT_EQ(bed.tips().back().id, 400014);
        // Must hold before the argument is read by its index on the next line.
        ASSERT_EQ(bed.tips().back().args.size(), 1U);
        EXPECT_EQ(std::get<std::int64_t>(bed.tips().back().args[0].value()), c.price)
            << c.freeTurns << " free";
        // The last consent is left open on purpose: confirming it further down starts the ten-turn
        // spin. The earlier ones are cancelled and must send nothing.
        if (c.freeTurns == 13) {
            break;
        }
        ASSERT_TRUE(bed.cancelLastTip());
    }
    EXPECT_TRUE(bed.isShown(board + "img_hengtiao/img_mianfei"));
    EXPECT_FALSE(bed.isShown(board + "img_hengtiao/lba_xiaohao"));
    EXPECT_TRUE(requests().empty()) << "a cancelled consent sends nothing";

    // Ten free turns: 14, 2 (4 moves), 3 (one move of 0.36 s), 5 (two of 0.18 s), 5 again (a
    // full lap), then more.
    const std::vector<int> drawn = {14, 2, 3, 5, 5, 6, 10, 11, 12, 13};
    // Placed before the consent is confirmed, because the confirmation sends the request and the
    // server then draws all ten stops.
    test::ScriptedRandom draw(rollsFor(ch_getGemTurntableAward(), drawn));
    ASSERT_TRUE(bed.confirmLastTip());
    ASSERT_TRUE(test::deliverUntil(*server, [&page] { return !page.isTouchEvent(); }));
    ASSERT_NO_FATAL_FAILURE(playSpin(page, board + "btn_play"));
    // The first stop, 14, takes the 13 moves from slot 2 to slot 14. The next 23 are compared one
    // by one: 4 to slot 2, 1 to slot 3, 2 to slot 5 and 16 for the lap back to 5.
    std::vector<RingMove> after = {page.ringPath().begin() + 13, page.ringPath().begin() + 13 + 23};
    // Short hops are slowed down. Four moves run at 0.08 s each, while a hop of one move takes
    // 0.36 s and a hop of two takes 0.18 s per move, so both of these last 0.36 s.
    std::vector<RingMove> expected = moves({15, 16, 1, 2}, 0.08);
    expected.push_back({3, 0.36});
    for (const RingMove& move : moves({4, 5}, 0.18)) {
        expected.push_back(move);
    }
    // The same slot drawn twice in a row must not leave the ring standing: it goes once round,
    // sixteen moves, and lands on 5 again.
    for (const RingMove& move : moves({6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5}, 0.08)) {
        expected.push_back(move);
    }
    // The last 8 moves are counted but not compared: one to slot 6, four to slot 10 and one each
    // to 11, 12 and 13.
    ASSERT_EQ(page.ringPath().size(), 13U + 23U + 8U) << "14 lies past the half: 13 moves first";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(after[i].slot, expected[i].slot) << "move " << i + 1 << " after the first stop";
        EXPECT_NEAR(after[i].seconds, expected[i].seconds, 1e-9)
            << "move " << i + 1 << " after the first stop";
    }
    for (const int slot : drawn) {
        // Two digits make "img_kuang14" eleven characters long, so sixteen bytes hold it with its
        // terminator.
        char frame[16];
        std::snprintf(frame, sizeof frame, "img_kuang%02d", slot);
        // The drawn slots keep their marks after the spin. Slot 5 was drawn twice and is simply
        // looked up twice.
        EXPECT_NE(bed.childWithTag(board + frame, clsTurntablePage::kRingTag), nullptr) << "slot " << slot;
    }
    EXPECT_EQ(g_User.turntableGemCount, 3) << "ten of the thirteen free turns";
    EXPECT_EQ(g_User.gem, 1000);

    // One turn with free turns left goes at once and clears the marks; one without asks for 68
    // gems, or refuses with too few.
    test::ScriptedRandom oneDraw({rollFor(ch_getGemTurntableAward(), 7)});
    bed.clearTips();
    ASSERT_TRUE(bed.tap(board + "btn_play"));
    EXPECT_TRUE(bed.tips().empty());
    // Checked before the answer is delivered: the old marks go with the tap itself, not with the
    // new result.
    EXPECT_EQ(bed.childWithTag(board + "img_kuang14", clsTurntablePage::kRingTag), nullptr);
    ASSERT_TRUE(test::deliverUntil(*server, [&page] { return !page.isTouchEvent(); }));
    ASSERT_NO_FATAL_FAILURE(playSpin(page, board + "btn_play"));
    // No free turn and one gem less than the price of 68, the nearest amount that has to be
    // refused.
    pushPlayer([](PlayerInfoMsg& player) {
        player.set_turntablegemcount(0);
        player.set_gem(67);
    });
    bed.advance(0.3);
    ASSERT_TRUE(bed.tap(board + "btn_play"));
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, 100000);
    // Two requests in all: the taps during the spins and the refused turn added none.
    EXPECT_THAT(requests(), ElementsAre("gemTurntableRequest ten", "gemTurntableRequest one"));
}

TEST_F(Turntable, GemWheelAfterTenTurnsLooksLikeItsReference) {
    ASSERT_NO_FATAL_FAILURE(startServer(test::localMoment(2015, 4, 10, 12), [](PlayerInfoMsg& player) {
        // No free turns, so the ten are paid with gems and the button asks for consent before
        // anything is sent.
        player.set_turntablegemcount(0);
        player.set_gem(1000);
    }));
    auto& page = open<clsGemTurntablePage>(kGemButton, kTagGemTurntablePage);
    // Ten different slots, so that the reference picture shows ten separate marks.
    test::ScriptedRandom draw(rollsFor(ch_getGemTurntableAward(), {2, 4, 6, 8, 10, 12, 14, 16, 3, 7}));
    ASSERT_TRUE(bed.tap(std::string(kGemBoard) + "btn_shichou"));
    ASSERT_TRUE(bed.confirmLastTip());
    ASSERT_TRUE(test::deliverUntil(*server, [&page] { return !page.isTouchEvent(); }));
    // A step of its own: the path is empty during the lead-in, and its length can be read for the
    // next line only once that has ended.
    bed.advance(1.1);
    bed.advance(2 * total(page.ringPath()) + clsTurntablePage::kLandingPause * 10);
    ASSERT_TRUE(page.isTouchEvent());
    EXPECT_EQ(bed.text(std::string(kGemBoard) + "img_hengtiao/lba_xiaohao"), "68");
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "gem_wheel_after_ten.png", "turntable-");
}

TEST_F(Turntable, InputComesBackAfterTheSpinWhenTheMachineNeverEndsItsLeadIn) {
    ASSERT_NO_FATAL_FAILURE(startServer(test::localMoment(2015, 2, 5, 12),
                                        [](PlayerInfoMsg& player) { player.set_turntablecount(1); }));
    auto& page = open<clsTurntablePage>(kFreeButton, kTagTurntablePage);
    test::ScriptedRandom draw({rollFor(ch_getTurntableAward(), 9)});
    ASSERT_TRUE(bed.tap(std::string(kFreeBoard) + "btn_play"));
    ASSERT_TRUE(test::deliverUntil(*server, [&page] { return !page.isTouchEvent(); }));
    ASSERT_NE(page.armature(), nullptr);
    // Stopped after the answer has started the spin. From here on the page cannot learn from the
    // animation that the lead-in is over, and has to go by its own time limit.
    page.armature()->stop(); // its lead-in never reports an end
    // The lead-in normally ends within 1.1 s. After two seconds the page must still be waiting,
    // with input refused and no path begun.
    bed.advance(2);
    EXPECT_FALSE(page.isTouchEvent());
    EXPECT_TRUE(page.ringPath().empty());
    // The path is still empty, so its length comes from firstStopPath: the eight moves to slot 9
    // add up to 8 * 0.03 + 0.015 * 44 = 0.9 s. The two seconds already spent leave room for the
    // landing.
    bed.advance(clsTurntablePage::kLeadInLimit + total(firstStopPath(9)));
    EXPECT_TRUE(page.isTouchEvent());
    EXPECT_EQ(page.armature(), nullptr) << "the machine goes at the landing";
}

TEST_F(Turntable, ASlotListThatNamesNoSlotOfTheWheelIsRefusedWithALogLine) {
    ASSERT_NO_FATAL_FAILURE(startServer(test::localMoment(2015, 2, 5, 12),
                                        [](PlayerInfoMsg& player) { player.set_turntablecount(1); }));
    auto& page = open<clsTurntablePage>(kFreeButton, kTagTurntablePage);
    // Slots run from 1 to 16. The lists are empty, below the range, above it, and mixed: one bad
    // slot refuses the whole list, whether it comes first or after a valid one.
    const std::vector<std::vector<int>> lists = {{}, {0}, {17}, {3, 17}, {-1, 4}};
    for (const std::vector<int>& slots : lists) {
        // Emptied for each list, so that the line found below belongs to this answer and not to an
        // earlier one.
        log.clear();
        turntableResponse answer;
        // Marked as a success, so that the slot list is the reason for the refusal and not an
        // error code.
        answer.set_errorid(0);
        for (const int slot : slots) {
            answer.add_itemid(slot);
        }
        // Handed straight to the client's packet handler, without the server. The handler returns
        // 0 for a refused list as well, so the page's state and the log have to tell the
        // difference.
        ASSERT_EQ(spt_OnPacketHandler("turntableResponse", answer.SerializeAsString()), 0);
        bed.advance(0.5);
        EXPECT_TRUE(page.isTouchEvent()) << slots.size() << " slots";
        EXPECT_EQ(page.armature(), nullptr);
        EXPECT_TRUE(log.contains("turntable: the server's slot list")) << slots.size() << " slots";
    }
    // The page still spins to a list it can show.
    turntableResponse answer;
    answer.set_errorid(0);
    // 16 is the highest valid slot. The earlier refusals must not have left the page unable to
    // start a spin.
    answer.add_itemid(16);
    ASSERT_EQ(spt_OnPacketHandler("turntableResponse", answer.SerializeAsString()), 0);
    EXPECT_FALSE(page.isTouchEvent());
}

} // namespace
