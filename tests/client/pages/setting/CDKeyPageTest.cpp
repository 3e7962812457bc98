// The gift code against the loopback game server: a good code replaces the entry by its
// rewards, a refused one shows its tip and keeps what was typed, an empty line sends nothing,
// spaces go as typed, and the line takes at most its cap.

#include "client/pages/setting/CDKeyPage.h"

#include "SettingFixture.h"
#include "client/pages/setting/CDKeyShowPage.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <algorithm>
#include <gmock/gmock.h>

#include <other.pb.h>

namespace {

// Drives the gift code dialog by taps and checks both ends of the exchange: what the screen shows
// and which codes reached the server. Tests that claim a code log in, open the entry from the
// settings page, fill the box, claim, and then wait with settle() until a page or tip proves the
// answer was handled. Only after that wait are the received codes and remaining pages compared.
// The last test skips the server and hands its rewards straight to the reward page.
class CDKeyPageTest : public test::SettingTest {
protected:
    // The entry dialog, opened from the settings page.
    ui::TextField* openEntry() {
        openSettings();
        pause();
        EXPECT_TRUE(bed.tap(path(kSettings, "btn_duihuan")));
        bed.advance(0.5);
        auto* entry = dynamic_cast<clsCDKeyPage*>(page(kTagCDKeyExchagePage));
        // Null tells the caller that the dialog did not open. A helper that returns a value cannot
        // use ASSERT_ macros, so callers assert on the result before touching the box.
        return entry == nullptr ? nullptr : entry->codeBox();
    }
    engine::Node* page(int tag) const { return engine::director().runningScene()->childByTag(tag); }
    // A fatal failure in here only leaves this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void claim() {
        pause();
        ASSERT_TRUE(bed.tap(path(kEntry, "btn_lingqu"))) << bed.missing();
    }
    // The codes the server received.
    std::vector<std::string> sentCodes() {
        std::vector<std::string> codes;
        // The count is read once and then one request is taken per step, in the order received; a
        // missing one ends the loop early and leaves a shorter list for the caller's match to
        // reject.
        for (int n = server.applied("CDKeyRequest"); n > 0; --n) {
            const std::optional<loopback::Received> sent = server.expect("CDKeyRequest");
            if (!sent) {
                break;
            }
            // A body that cannot be read becomes an empty code, so it still takes a place in the
            // list and fails the comparison.
            codes.push_back(sent->body<CDKeyRequest>().value_or(CDKeyRequest{}).cdkey());
        }
        return codes;
    }
    // Counts every recorded audio call that mentions the award sound, so tests clear the record
    // just before the tap they want to measure.
    std::size_t awardSounds() const {
        return static_cast<std::size_t>(std::ranges::count_if(bed.audioCalls(), [](const std::string& call) {
            return call.find(kAwardSound) != std::string::npos;
        }));
    }
};

TEST_F(CDKeyPageTest, AGoodCodeShowsItsRewardsInPlaceOfTheEntryAndPopsThemOnOk) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ui::TextField* box = openEntry();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->placeholder(), "请输入兑换码");
    box->setText("XIAN2026");
    ASSERT_NO_FATAL_FAILURE(claim());
    ASSERT_TRUE(settle([this] { return page(kTagCDKeyShowPage) != nullptr; }));
    bed.advance(0.5);

    EXPECT_THAT(sentCodes(), ::testing::ElementsAre("XIAN2026"));
    EXPECT_EQ(page(kTagCDKeyExchagePage), nullptr);
    EXPECT_NE(page(kTagSettingPage), nullptr);
    const std::string rewards = "kTagCDKeyShowPage/pnl_root/pnl_libao/";
    for (const char* slot : {"pnl_icon01", "pnl_icon02"}) {
        engine::Node* node = bed.find(path(rewards, slot));
        ASSERT_NE(node, nullptr) << slot;
        ASSERT_EQ(node->children().size(), 1u) << slot;
        EXPECT_NE(dynamic_cast<clsIconManager*>(node->children()[0].get()), nullptr);
        EXPECT_DOUBLE_EQ(node->children()[0]->scale(), clsCDKeyShowPage::kIconScale);
    }
    // Two rewards fill two slots; the third is still there but must hold no icon.
    EXPECT_TRUE(bed.find(path(rewards, "pnl_icon03"))->children().empty());

    // Dropping earlier calls makes the count of two below belong to the OK tap alone, one sound
    // per reward.
    bed.clearAudio();
    pause();
    ASSERT_TRUE(bed.tap(path(rewards, "btn_queding")));
    EXPECT_EQ(awardSounds(), 2u);
    // The extra 0.05 carries the clock just past the closing time, so the page must be gone by the
    // next check.
    bed.advance(clsCDKeyShowPage::kCloseSeconds + 0.05);
    EXPECT_EQ(page(kTagCDKeyShowPage), nullptr);

    // A code is taken once.
    pause();
    ASSERT_TRUE(bed.tap(path(kSettings, "btn_duihuan")));
    bed.advance(0.5);
    // The first dialog closed with its success, so its box pointer is stale and the new dialog's
    // box has to be looked up.
    auto* again = dynamic_cast<clsCDKeyPage*>(page(kTagCDKeyExchagePage));
    ASSERT_NE(again, nullptr);
    again->codeBox()->setText("XIAN2026");
    ASSERT_NO_FATAL_FAILURE(claim());
    EXPECT_TRUE(settle([this] { return tipShown(200000); }));
    EXPECT_EQ(page(kTagCDKeyShowPage), nullptr);
}

TEST_F(CDKeyPageTest, ARefusedCodeShowsItsTipAndTheEntryKeepsTheText) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ui::TextField* box = openEntry();
    ASSERT_NE(box, nullptr);
    for (const char* code : {"NOSUCHCODE", "   "}) {
        // Both codes are refused with the same tip id, so a tip left from the first pass would end
        // the second wait before its answer came.
        bed.clearTips();
        box->setText(code);
        ASSERT_NO_FATAL_FAILURE(claim());
        ASSERT_TRUE(settle([this] { return tipShown(200000); })) << code;
        bed.advance(0.1);
        EXPECT_FALSE(g_eventResponse.isPending("CDKeyResponse"));
        EXPECT_EQ(page(kTagCDKeyShowPage), nullptr);
        ASSERT_NE(page(kTagCDKeyExchagePage), nullptr);
        // The same box serves both passes because a refusal leaves the dialog open.
        EXPECT_EQ(box->text(), code);
    }
    // Spaces are a code like any other: sent as typed, for the server to judge.
    EXPECT_THAT(sentCodes(), ::testing::ElementsAre("NOSUCHCODE", "   "));
}

TEST_F(CDKeyPageTest, AnEmptyLineSendsNothingAndShowsNothing) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NE(openEntry(), nullptr);
    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(claim());
    // The condition is never true, so the wait runs its full 0.5 and gives a wrongly sent request
    // time to show up.
    settle([] { return false; }, 0.5);
    EXPECT_FALSE(g_eventResponse.isPending("CDKeyResponse"));
    EXPECT_TRUE(sentCodes().empty());
    EXPECT_TRUE(bed.tips().empty());
}

TEST_F(CDKeyPageTest, TheLineTakesAtMostTheCapAndSendsThat) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ui::TextField* box = openEntry();
    ASSERT_NE(box, nullptr);
    // Eight characters over the cap, so the cut must fall inside the pasted text.
    const std::string pasted(clsCDKeyPage::kMaxCodeLength + 8, 'K');
    box->attachWithIME();
    box->insertText(pasted);
    EXPECT_EQ(box->text(), pasted.substr(0, clsCDKeyPage::kMaxCodeLength));
    // The box is already full, so a further insert must add nothing.
    box->insertText("MORE");
    EXPECT_EQ(box->text().size(), clsCDKeyPage::kMaxCodeLength);
    ASSERT_NO_FATAL_FAILURE(claim());
    ASSERT_TRUE(settle([this] { return tipShown(200000); }));
    EXPECT_THAT(sentCodes(), ::testing::ElementsAre(pasted.substr(0, clsCDKeyPage::kMaxCodeLength)));
}

TEST_F(CDKeyPageTest, RewardsPastTheSlotsGetNoIconButAllPopUpAfterOk) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    google::protobuf::RepeatedPtrField<RewardMsg> rewards;
    // Seven rewards against the five slots checked below: the icons stop at five while the award
    // sounds still reach seven.
    for (int k = 1; k <= 7; ++k) {
        RewardMsg* reward = rewards.Add();
        reward->set_type(2);
        reward->set_value(0);
        reward->set_count(100 * k);
    }
    auto shown = std::make_shared<clsCDKeyShowPage>(rewards);
    shown->show();
    bed.advance(0.5);
    const std::string panel = "kTagCDKeyShowPage/pnl_root/pnl_libao/";
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(bed.find(path(panel, "pnl_icon0" + std::to_string(k)))->children().size(), 1u) << k;
    }
    bed.clearAudio();
    pause();
    ASSERT_TRUE(bed.tap(path(panel, "btn_queding")));
    EXPECT_EQ(awardSounds(), 7u);
}

} // namespace
