/*
 * Calls showTips and checks what reaches a recording presenter. The id picks a row of
 * g_messageTips, the row's kind decides between dialog and toast, arguments fill its placeholders,
 * and for a dialog the handlers given decide the buttons. The presenter is a shared setting, so
 * each test swaps its own in and puts the earlier one back.
 */
#include "client/utils/tips/ShowTips.h"

#include "client/units/alertFlags/AlertFlags.h"
#include "client/utils/tips/MessageTips.h"
#include "client/utils/tips/RecordingTipPresenter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

const std::string kNetworkError = "#FF8E5512网络错误,请检查后点击确定后重试,或点击取消返回登陆界面";

class ShowTipsTest : public ::testing::Test {
protected:
    void SetUp() override { previous = setTipPresenter(presenter); }
    void TearDown() override { setTipPresenter(previous); }

    std::shared_ptr<RecordingTipPresenter> presenter = std::make_shared<RecordingTipPresenter>();
    std::shared_ptr<TipPresenter> previous;
    int confirmed = 0;
    int cancelled = 0;
    // Captures this, so the copies stored in the presenter's dialogs still count into this
    // fixture.
    std::function<void()> confirm = [this] {
        ++confirmed;
    };
    std::function<void()> cancel = [this] {
        ++cancelled;
    };
};

TEST_F(ShowTipsTest, DialogButtonsFollowTheHandlersGiven) {
    showTips(1022, confirm, cancel);
    showTips(1022, confirm);
    showTips(1022);
    // Without a confirm handler the cancel handler has no effect, and the dialog comes out as if
    // neither had been given.
    showTips(1022, {}, cancel);
    ASSERT_EQ(presenter->dialogs.size(), 4u);
    EXPECT_TRUE(presenter->toasts.empty());
    for (const TipDialog& dialog : presenter->dialogs) {
        EXPECT_EQ(dialog.title, "#FFFFFFFF通知");
        EXPECT_EQ(dialog.content, kNetworkError);
    }
    // Buttons are flags joined with |; first belongs to OK and second to CANCEL.
    EXPECT_EQ(presenter->dialogs[0].buttons, Alert::OK | Alert::CANCEL);
    presenter->dialogs[0].first();
    presenter->dialogs[0].second();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(presenter->dialogs[1].buttons, Alert::OK);
    EXPECT_FALSE(presenter->dialogs[1].second);
    EXPECT_EQ(presenter->dialogs[2].buttons, 0) << "no buttons: the dialog hides itself";
    EXPECT_EQ(presenter->dialogs[3].buttons, 0) << "a cancel handler alone is not used";
}

TEST_F(ShowTipsTest, ToastTipsIgnoreTheirHandlers) {
    showTips(1040, confirm, cancel);
    EXPECT_EQ(presenter->toasts,
              std::vector<std::string>{"#FFFFFF00虽然空账号名很有创意，但是老板说这个不能用啊。"});
    EXPECT_TRUE(presenter->dialogs.empty());
    EXPECT_EQ(confirmed + cancelled, 0);
}

TEST_F(ShowTipsTest, ArgumentsFillTheTextEscaped) {
    // The braces bundle an id with its arguments; a bare number is a tip without any.
    showTips({24003, 50});
    ASSERT_EQ(presenter->toasts.size(), 1u);
    EXPECT_NE(presenter->toasts[0].find("50"), std::string::npos) << presenter->toasts[0];
    EXPECT_EQ(presenter->toasts[0].find('%'), std::string::npos) << presenter->toasts[0];

    showTips({600020, "#FFFF0000假名"}, confirm, cancel);
    ASSERT_EQ(presenter->dialogs.size(), 1u);
    const std::string& content = presenter->dialogs[0].content;
    EXPECT_NE(content.find("＃FFFF0000假名"), std::string::npos) << content;
    // The last # sits at position 0, so there is just one in the text, and the one in the name was
    // escaped.
    EXPECT_EQ(content.rfind('#'), 0u) << "only the row's own colour code: " << content;
}

TEST_F(ShowTipsTest, APlaceholderWithoutItsArgumentShowsNothingInItsPlace) {
    test::LogCapture log;
    // Giving no arguments at all is accepted silently, and the placeholder shows as nothing.
    showTips(20112);
    showTips({20112, 6});
    ASSERT_EQ(presenter->toasts.size(), 2u);
    EXPECT_EQ(presenter->toasts[0].find('%'), std::string::npos) << presenter->toasts[0];
    EXPECT_EQ(presenter->toasts[1].find('%'), std::string::npos) << presenter->toasts[1];
    EXPECT_NE(presenter->toasts[1].find('6'), std::string::npos) << presenter->toasts[1];
    EXPECT_TRUE(log.lines().empty()) << "the plain form is a normal use";

    // One argument for two placeholders is a mismatch and is logged, unlike the call with none.
    showTips({21012, 1}, confirm, cancel);
    EXPECT_TRUE(log.contains("tip 21012 has 2 placeholders but 1 arguments"));
}

TEST_F(ShowTipsTest, AnIdWithoutARowShowsAYellowToastWithTheId) {
    // Guards the test's premise: if this id ever got a row, the checks below would test something
    // else.
    ASSERT_EQ(g_messageTips.count(123456789), 0u);
    test::LogCapture log;
    showTips(123456789, confirm, cancel);
    showTips({123456789, "arg"});
    EXPECT_EQ(presenter->toasts, (std::vector<std::string>{"#FFFFFF00未定义提示配置123456789",
                                                           "#FFFFFF00未定义提示配置123456789"}));
    EXPECT_TRUE(presenter->dialogs.empty());
    EXPECT_EQ(confirmed + cancelled, 0);
    EXPECT_TRUE(log.contains("tip 123456789 has no row"));
}

TEST_F(ShowTipsTest, GemShortageAlwaysOffersTheRechargePage) {
    // This tip has its own path: the charge button opens the recharge page through the presenter,
    // and CANCEL has no handler behind it.
    showTips(kTipGemShortage, confirm, cancel);
    ASSERT_EQ(presenter->dialogs.size(), 1u);
    TipDialog& dialog = presenter->dialogs[0];
    EXPECT_EQ(dialog.title, "#FFFFFFFF通知");
    EXPECT_EQ(dialog.content, g_messageTips.at(kTipGemShortage).text);
    EXPECT_EQ(dialog.buttons, Alert::CHARGE | Alert::CANCEL);
    dialog.first();
    EXPECT_EQ(presenter->rechargePagesOpened, 1);
    EXPECT_FALSE(dialog.second);
    EXPECT_EQ(confirmed + cancelled, 0) << "the caller's handlers are not used";
}

TEST(ShowTipsWithoutPresenter, WritesTheTipToTheLog) {
    // Keeps the presenter that was set, so that it can be put back at the end; with none set, the
    // tip's text goes to the log.
    auto previous = setTipPresenter(nullptr);
    test::LogCapture log;
    showTips(1040);
    EXPECT_TRUE(log.contains("tip 1040: #FFFFFF00虽然空账号名很有创意"));
    setTipPresenter(previous);
}

} // namespace
