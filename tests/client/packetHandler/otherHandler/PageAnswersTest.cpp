/*
 * Checks which open page each answer reaches and which call it makes there. A table drives the
 * common pattern: every case is fed once as a success and once with an error, and the log, the
 * tips and the pending await are compared. Separate tests cover closed pages, pages lacking the
 * interface, and answers that must refresh nothing.
 */
#include "HookPage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"

#include <functional>

#include <item.pb.h>
#include <other.pb.h>

namespace {

using test::PushTest;

constexpr int kError = 1012;

// The message of a case, with the error code given (0: success).
using MessageMaker = std::function<std::unique_ptr<google::protobuf::Message>(int errorID)>;

// Builds a maker for one message type, so that the table can hold different types behind the
// common Message base. An empty fill leaves everything but the error code at its default.
template <class Message>
MessageMaker withError(std::function<void(Message&)> fill = {}) {
    // The fill is captured by value because the maker outlives this call.
    return [fill](int errorID) {
        auto message = std::make_unique<Message>();
        message->set_errorid(errorID);
        if (fill) {
            fill(*message);
        }
        return message;
    };
}

// One row of the table: the message to feed, where the hook page is opened, and the call expected
// in its log.
struct Case {
    const char* name;
    MessageMaker make;
    int pageTag;
    int tabTag; // 0: the page itself reacts
    const char* call;
    // Whether the answer ends the await registered under its message name; this is expected on an
    // error as well as on success.
    bool resumes;
};

TEST_F(PushTest, EachAnswerRefreshesItsOpenPageOnSuccessAndShowsTheErrorOtherwise) {
    const Case cases[] = {
        {"collectionRewardResponse", withError<collectionRewardResponse>(), kTagCollectionPage, 0,
         "updateReward", true},
        {"strengthenEquipmentResponse", withError<strengthenEquipmentResponse>(), kTagEquipActionPage, 0,
         "update", true},
        {"mapRewardResponse", withError<mapRewardResponse>([](auto& m) { m.set_index(2); }),
         kTagLevelRewardPage, 0, "receiveMapReward 2", true},
        {"buyStaminaResponse", withError<buyStaminaResponse>(), kTagLevelPage, 0, "startAutoSweep", true},
        {"buyVigourResponse", withError<buyVigourResponse>(), kTagRodeoActionPage, 0, "updateVigour", true},
        {"loginAwardResponse", withError<loginAwardResponse>(), kTagLoginAwardPage, 0, "update", true},
        {"newYearAwardResponse", withError<newYearAwardResponse>(), kTagNewYearAwardPage, 0, "update", true},
        {"rechargeLimitTimeResponse", withError<rechargeLimitTimeResponse>(), kTagRechargeLimitTimePage, 0,
         "update", true},
        {"aimAwardResponse (checkpoint)", withError<aimAwardResponse>([](auto& m) {
             m.set_aimtype(static_cast<int>(Enum_aimAwardType::checkpoint));
             // Awards have to be present for the page to be refreshed; the last test shows that a
             // floorLevel answer without them does nothing.
             m.mutable_awards()->set_type(2);
         }),
         kTagMapPage, 0, "update", true},
        {"aimAwardResponse (floorLevel)", withError<aimAwardResponse>([](auto& m) {
             m.set_aimtype(static_cast<int>(Enum_aimAwardType::floorLevel));
             m.mutable_awards()->set_type(2);
         }),
         kTagFloorActionPage, kTagFloorPage, "showAimAward", true},
        {"msgUseItemResponse", withError<msgUseItemResponse>([](auto& m) { m.set_itemtype(1); }),
         kTagRodeoActionPage, 0, "updateVigour", true},
    };
    for (const Case& c : cases) {
        for (int errorID : {0, kError}) {
            SCOPED_TRACE(std::string(c.name) + (errorID != 0 ? " with an error" : ""));
            // With a tab, both the outer page and the tab are hook pages writing to the same log,
            // so a call on the wrong one would show up by its tag.
            auto page = c.tabTag != 0 ? openTab(c.pageTag, c.tabTag) : open(c.pageTag);
            const auto message = c.make(errorID);
            // The await takes the name from the message itself, since the case name may carry a
            // suffix such as "(checkpoint)" that serves only the trace.
            const std::string awaited = message->GetDescriptor()->full_name();
            await(awaited);
            calls.clear();
            bed.clearTips();
            feed(*message);
            // The log line starts with the tag of the page that was called, so the map reward case
            // expects its page's tag followed by "receiveMapReward 2".
            const std::string expected = std::to_string(c.tabTag != 0 ? c.tabTag : c.pageTag) + " " + c.call;
            // Comparing the whole log also rules out extra calls: one entry on success, none on an
            // error, where the tip 1012 appears instead.
            EXPECT_EQ(calls, errorID == 0 ? std::vector<std::string>{expected} : std::vector<std::string>{});
            EXPECT_EQ(tipIds(), errorID == 0 ? std::vector<int>{} : std::vector<int>{kError});
            EXPECT_EQ(g_eventResponse.isPending(awaited), !c.resumes);
            g_eventResponse.clear();
            // Pages are removed after each round because tags recur, both between the two rounds
            // of a case and between cases such as buyVigourResponse and msgUseItemResponse.
            bed.scene()->removeAllChildren();
        }
    }
}

TEST_F(PushTest, ClosedPagesAndPagesWithoutTheHookAreLeftAlone) {
    feed(collectionRewardResponse{});
    // A plain base page under the right tag implements none of the view interfaces, so the handler
    // has to cope with a page it finds but cannot call.
    auto plain = std::make_shared<clsBasePage>("res/UI/test_hook_page.json");
    bed.scene()->addChild(plain, 1, kTagRodeoActionPage);
    feed(buyVigourResponse{});
    auto sweeping = open(kTagLevelPage);
    // The page is open and has the hook, but reports that it is not sweeping, so neither the call
    // nor the success line may appear.
    sweeping->autoSweep = false;
    feed(buyStaminaResponse{});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(log.contains("购买体力成功"));

    // The same page and message with only the flag changed now give the log line, which shows that
    // the flag alone decided it.
    sweeping->autoSweep = true;
    feed(buyStaminaResponse{});
    EXPECT_TRUE(log.contains("购买体力成功"));
}

TEST_F(PushTest, DecomposeYieldsReachTheRefineTab) {
    openTab(kTagHeroActionPage, kTagRefinePage);
    decomposeResult yields;
    // The soul, gold and rock lists arrive in that order; rock stays empty, which leaves the
    // trailing space in the expected text.
    yields.add_soul(30);
    yields.add_gold(500);
    yields.add_gold(20);
    feed(yields);
    EXPECT_EQ(calls, std::vector<std::string>{"404 updateView 30, 500,20, "});
}

TEST_F(PushTest, AnAimAwardOfThePlayerLevelOrWithoutAwardsRefreshesNothing) {
    // Both pages that react to aim awards are open, so an empty log means the answers were ignored
    // and not that their page was missing.
    open(kTagMapPage);
    openTab(kTagFloorActionPage, kTagFloorPage);
    aimAwardResponse noAwards;
    noAwards.set_aimtype(static_cast<int>(Enum_aimAwardType::floorLevel));
    feed(noAwards);
    aimAwardResponse playerLevel;
    playerLevel.set_aimtype(static_cast<int>(Enum_aimAwardType::playerLevel));
    // Awards are set here, so only the playerLevel type can be what keeps the pages from
    // refreshing.
    playerLevel.mutable_awards()->set_type(2);
    feed(playerLevel);
    EXPECT_TRUE(calls.empty());
}

} // namespace
