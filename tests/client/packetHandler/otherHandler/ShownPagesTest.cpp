/*
 * Checks the pushes that open a page of their own: partners gained, another player's card and gift
 * code rewards. The fixture installs page makers that build recording HookPages, and makers and
 * pages write to the shared calls list, so one comparison proves what ran, in which order, and
 * that nothing else did. pagesBuilt tells a page that was reused from one that was rebuilt. The
 * last test uses the plain PushTest fixture, where these makers are not installed.
 */
#include "HookPage.h"
#include "client/packetHandler/otherHandler/PushPages.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Enums.h"
#include "common/logic/define/Tags.h"

#include <item.pb.h>
#include <other.pb.h>

namespace {

using test::HookPage;
using test::PushTest;

class ShownPagesTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        pushPageMakers().recruitShow = [this] {
            return built(kTagRecruitShowPage);
        };
        pushPageMakers().otherInfo = [this](const SimplePlayerDataMsg&) {
            return built(kTagPlayerInfoPage);
        };
        pushPageMakers().cdKeyShow = [this](const google::protobuf::RepeatedPtrField<RewardMsg>& rewards) {
            // This line is written before the page exists, so it must come ahead of the page's own
            // show entry.
            calls.push_back("cdKeyShow of " + std::to_string(rewards.size()));
            return built(kTagCDKeyShowPage);
        };
    }

    // The page gets the fixture's calls list to record into, so entries of several pages end up in
    // one sequence.
    PagePtr built(int tag) {
        ++pagesBuilt;
        return std::make_shared<HookPage>(tag, calls);
    }

    static void addReward(google::protobuf::RepeatedPtrField<RewardMsg>& list, Enum_LootType type,
                          int value) {
        RewardMsg* reward = list.Add();
        reward->set_type(static_cast<int>(type));
        reward->set_value(value);
        reward->set_count(1);
    }

    int pagesBuilt = 0;
};

TEST_F(ShownPagesTest, UsingThePartnerItemShowsOnlyTheFirstPartnerAndNothingElse) {
    // With this page open, a refresh would have somewhere to land and would add an entry to calls.
    open(kTagRodeoActionPage);
    msgUseItemResponse used;
    used.set_itemtype(5500);
    // The gold comes first so that the partner has to be picked by type and not by position; of
    // the two partners only 10100 may reach the page.
    addReward(*used.mutable_rewardinfo(), Enum_LootType::Gold, 100);
    addReward(*used.mutable_rewardinfo(), Enum_LootType::Hero, 10100);
    addReward(*used.mutable_rewardinfo(), Enum_LootType::Hero, 10200);
    await("msgUseItemResponse");
    feed(used);
    EXPECT_FALSE(g_eventResponse.isPending("msgUseItemResponse"));
    EXPECT_EQ(calls, (std::vector<std::string>{"8016 show", "8016 onRecievedMsg type 4 heroes 10100"}))
        << "no vigour refresh either";
}

TEST_F(ShownPagesTest, ARecruitAnswerWithAnErrorStillShowsItsPartnersOnTheOpenPage) {
    responseRecruit recruited;
    recruited.set_errorid(1012);
    recruited.set_type(2);
    recruited.add_herotypes(10100);
    recruited.add_herotypes(10300);
    feed(recruited);
    EXPECT_EQ(tipIds(), std::vector<int>{1012});
    EXPECT_EQ(calls, (std::vector<std::string>{"8016 show", "8016 onRecievedMsg type 2 heroes 10100 10300"}));
    EXPECT_TRUE(log.contains("tag 8016"));

    // Starting from an empty list makes a second show visible: the next answer must add the
    // onRecievedMsg entry alone.
    calls.clear();
    feed(recruited);
    EXPECT_EQ(calls, (std::vector<std::string>{"8016 onRecievedMsg type 2 heroes 10100 10300"}))
        << "the open page takes the next answer";
    EXPECT_EQ(pagesBuilt, 1);

    responseRecruit none;
    feed(none);
    // The one entry is left from the feed before; an answer without partners adds nothing.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ShownPagesTest, ASecondPlayerCardReplacesTheFirstAndAFailedQueryShowsNothing) {
    queryPlayerResponse card;
    card.mutable_simpleplayerdata();
    feed(card);
    // The same card fed twice is built twice, yet one tag stays open, so the second page took the
    // place of the first.
    feed(card);
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagPlayerInfoPage});
    EXPECT_EQ(pagesBuilt, 2);

    queryPlayerResponse failed;
    failed.set_errorid(1012);
    // The player data is present here, so the error code alone has to stop the card. The empty
    // answer below is the reverse: no error, but no data either.
    failed.mutable_simpleplayerdata();
    feed(failed);
    queryPlayerResponse empty;
    feed(empty);
    EXPECT_EQ(pagesBuilt, 2);
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagPlayerInfoPage}) << "the card shown stays";
}

TEST_F(ShownPagesTest, AGiftCodeShowsItsRewardsBeforeTheWaitEnds) {
    CDKeyResponse gift;
    addReward(*gift.mutable_cdkeycontent(), Enum_LootType::Gem, 3);
    addReward(*gift.mutable_cdkeycontent(), Enum_LootType::Gold, 2);
    await("CDKeyResponse");
    feed(gift);
    EXPECT_EQ(calls, (std::vector<std::string>{"cdKeyShow of 2", "903 show"}));
    EXPECT_FALSE(g_eventResponse.isPending("CDKeyResponse"));
}

// Runs on PushTest because the set-up of ShownPagesTest would install the very makers that must be
// absent.
TEST_F(PushTest, WithoutAMakerAPushThatBuildsAPageLogsAndShowsNothing) {
    responseRecruit recruited;
    recruited.add_herotypes(10100);
    feed(recruited);
    queryPlayerResponse card;
    card.mutable_simpleplayerdata();
    feed(card);
    // Even a gift answer without rewards gets as far as asking for its maker, whereas the recruit
    // answer above needs a partner to get there.
    feed(CDKeyResponse{});
    EXPECT_TRUE(bed.pageTags().empty());
    for (const char* page : {"clsRecruitShowPage", "clsOtherInfoPage", "clsCDKeyShowPage"}) {
        EXPECT_TRUE(log.contains(std::string(page) + " has no page maker")) << page;
    }
}

} // namespace
