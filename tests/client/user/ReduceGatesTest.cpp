// The stamina and vigour gates: the offer chosen for what the player holds, the price and the
// limit of a purchase, and a purchase answered before the action it enables runs.

#include "client/user/ReduceGates.h"

#include "UserFixture.h"
#include "client/Session.h"
#include "client/utils/response/EventResponse.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <string>
#include <vector>

#include <item.pb.h>
#include <other.pb.h>

namespace {

using test::UserTest;

// Keeps the confirm handler of the latest tip, so a test can accept an offer without a dialog on
// screen.
class ReduceGatesTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        previous_ =
            setTipListener([this](const TipRequest& tip, const TipHandler& ok, const TipHandler& cancel) {
                confirm_ = ok;
                // The earlier listener still gets the tip, which is how it reaches bed.tips().
                previous_(tip, ok, cancel);
            });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is replaced before the fixture goes away.
        setTipListener(previous_);
        g_eventResponse.clear();
        net.reset();
        UserTest::TearDown();
    }

    // The record of a player with 0 stamina and vigour and these holdings.
    void holding(int vip, int bought, std::int64_t gems, const std::vector<int>& potions = {}) {
        g_User.stamina = g_User.vigour = 0;
        g_User.vip = vip;
        g_User.buyStaminaCount = g_User.buyVigourCount = bought;
        g_User.gem = gems;
        asynInfo bag;
        // Raised before each use, so the first potion gets id 41 and the second 42. The potion
        // test below expects that 41.
        InstanceId id = 40;
        for (const int type : potions) {
            test::addStack(*bag.mutable_iteminfo(), ++id, type);
        }
        push(bag);
    }

    void confirmLast() {
        ASSERT_TRUE(confirm_);
        // Run from a copy, because confirming may show another tip, and the listener would then
        // overwrite confirm_ while it is running.
        const TipHandler ok = confirm_;
        ok();
    }

    TipListener previous_;
    TipHandler confirm_;
};

// What the player holds, which gate is asked, and the tip expected. An empty args means the tip
// carries no numbers.
struct Offer {
    const char* what;
    int vip;
    int bought;
    std::vector<int> potions;
    bool vigour;
    TipId tip;
    std::vector<std::int64_t> args; // purchase number and price
};

std::vector<std::int64_t> numbersOf(const std::vector<TipArg>& args) {
    std::vector<std::int64_t> numbers;
    for (const TipArg& arg : args) {
        // Throws if an argument is not a number, which fails the test.
        numbers.push_back(std::get<std::int64_t>(arg.value()));
    }
    return numbers;
}

// The number in the offer is one more than what was bought: after 1 purchase it names the 2nd at
// 15 gems, after 11 the 12th at 200. The 13th and the 15th both cost 250, and the 4th of vigour
// costs 45.
TEST_F(ReduceGatesTest, TheGateOffersAPotionFirstThenAPurchaseWithinTheDaysLimit) {
    const Offer offers[] = {
        {"both potions: the larger first", 0, 0, {5101, 5102}, false, 21025, {}},
        {"the smaller potion", 0, 0, {5101}, false, 21026, {}},
        {"vigour potions", 0, 0, {5107, 5108}, true, 21027, {}},
        {"the smaller vigour potion", 0, 0, {5107}, true, 21028, {}},
        {"VIP 0 bought twice", 0, 2, {}, false, 21023, {}},
        {"VIP 0 bought once: the second", 0, 1, {}, false, 21021, {2, 15}},
        {"the 12th", 5, 11, {}, false, 21021, {12, 200}},
        {"the 13th", 6, 12, {}, false, 21021, {13, 250}},
        {"the 15th", 7, 14, {}, false, 21021, {15, 250}},
        {"vigour bought five times", 10, 5, {}, true, 21030, {}},
        {"the 4th vigour", 0, 3, {}, true, 21031, {4, 45}},
    };
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.what);
        resetUser();
        // 1000 gems cover the dearest price in the table, 250.
        holding(offer.vip, offer.bought, 1000, offer.potions);
        bed.clearTips();
        bool ran = false;
        const auto action = [&] {
            ran = true;
        };
        EXPECT_FALSE(offer.vigour ? checkReduceVigour(2, action) : checkReduceStamina(5, action));
        ASSERT_EQ(bed.tips().size(), 1U);
        const test::ShownTip& shown = bed.tips().front();
        EXPECT_EQ(shown.id, offer.tip);
        EXPECT_EQ(numbersOf(shown.args), offer.args);
        // The two tips for a reached limit only inform, so they have no buttons; the others offer
        // something to accept or decline.
        const bool dialog = offer.tip != 21023 && offer.tip != 21030;
        EXPECT_EQ(shown.hasConfirm, dialog);
        EXPECT_EQ(shown.hasCancel, dialog);
        EXPECT_FALSE(ran);
    }
}

TEST_F(ReduceGatesTest, EnoughPassesWithoutADialog) {
    // A potion is held but not offered, as 5 stamina for a cost of 5 and 2 vigour for 2 are just
    // enough.
    holding(0, 0, 0, {5102});
    g_User.stamina = 5;
    g_User.vigour = 2;
    bool ran = false;
    EXPECT_TRUE(checkReduceStamina(5, [&] { ran = true; }));
    EXPECT_TRUE(checkReduceVigour(2, [&] { ran = true; }));
    EXPECT_TRUE(bed.tips().empty());
    EXPECT_FALSE(ran) << "the caller performs the action itself";
}

// Through a real connection to the loopback server, which records what arrives.
class ReduceGatesServerTest : public ReduceGatesTest {
protected:
    void SetUp() override {
        ReduceGatesTest::SetUp();
        ASSERT_TRUE(test::connectToLoopback(server));
        ASSERT_TRUE(test::loginToLoopback(server));
    }

    // The name stops being pending once its answer has been handled, so this waits for the client
    // and not just for the server.
    void deliverUntilAnswered(const std::string& name) {
        ASSERT_TRUE(test::deliverUntil(server, [&] { return !g_eventResponse.isPending(name); }));
    }

    // The base TearDown() drops the connection before this member is destroyed.
    loopback::GameServer server;
};

TEST_F(ReduceGatesServerTest, APotionIsUsedByTheHeldRecordsId) {
    holding(0, 0, 0, {5101});
    EXPECT_FALSE(checkReduceStamina(5, [] {}));
    confirmLast();
    const auto sent = server.expect("msgUseItem");
    ASSERT_TRUE(sent);
    // The request names the held stack, 41, and not the item type 5101.
    EXPECT_EQ(sent->body<msgUseItem>()->id(), 41);
}

TEST_F(ReduceGatesServerTest, TheActionRunsOnlyAfterTheAnsweredPurchase) {
    holding(0, 0, 100);
    std::vector<std::string> order;
    EXPECT_FALSE(checkReduceStamina(5, [&] { order.push_back("action"); }));
    confirmLast();
    // Confirming only sends the purchase; the action has to wait for the answer delivered below.
    EXPECT_TRUE(order.empty()) << "the action ran before the answer";
    ASSERT_TRUE(server.expect("buyStaminaRequest"));
    deliverUntilAnswered("buyStaminaResponse");
    EXPECT_EQ(order, std::vector<std::string>{"action"});
}

TEST_F(ReduceGatesServerTest, ARefusedPurchaseRunsNothingMoreAndShowsItsTip) {
    holding(0, 0, 100);
    // Keeps the server from answering by itself, so the refusal sent below is the answer the
    // client sees.
    server.silent(true);
    bool ran = false;
    EXPECT_FALSE(checkReduceVigour(2, [&] { ran = true; }));
    confirmLast();
    ASSERT_TRUE(server.expect("buyVigourRequest"));
    // Removes the offer itself, leaving the refusal as the one tip counted.
    bed.clearTips();
    buyVigourResponse refusal;
    refusal.set_errorid(21030);
    ASSERT_TRUE(server.send("buyVigourResponse", refusal));
    deliverUntilAnswered("buyVigourResponse");
    EXPECT_FALSE(ran);
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, 21030);
}

TEST_F(ReduceGatesServerTest, TooFewGemsAtTheConfirmationShowTheShortageAndSendNothing) {
    // One purchase made puts the next at 15 gems, one more than the 14 held. The offer still
    // appears, and the shortage shows on confirming.
    holding(0, 1, 14);
    bool ran = false;
    EXPECT_FALSE(checkReduceStamina(5, [&] { ran = true; }));
    bed.clearTips();
    confirmLast();
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, kTipGemShortage);
    EXPECT_FALSE(g_eventResponse.isPending("buyStaminaResponse"));
    // Lets the server take in anything on its way first; otherwise a request that was sent but not
    // yet read would go unnoticed.
    server.pump();
    EXPECT_FALSE(server.expect("buyStaminaRequest"));
    EXPECT_FALSE(ran);
}

} // namespace
