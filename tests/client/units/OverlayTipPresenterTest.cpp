/*
 * Checks which overlay showTips brings up while the overlay presenter is installed: a dialog tip
 * becomes an alert, a toast tip a clsPopup. The fixture installs the presenter with a callback
 * that counts openings of the recharge page.
 */
#include "client/units/OverlayTipPresenter.h"

#include "UnitsFixture.h"
#include "client/units/Popup.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/engine/TestTouch.h"

namespace {

using test::ClientBed;

class OverlayTipPresenterTest : public test::UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        previous = installOverlayTipPresenter([this] { ++rechargePages; });
    }
    // The installed callback captures this fixture, so the previous presenter has to be back
    // before the fixture is destroyed.
    void TearDown() override { setTipPresenter(previous); }

    std::shared_ptr<TipPresenter> previous;
    int rechargePages = 0;
};

TEST_F(OverlayTipPresenterTest, DialogTipsShowTheAlertWithTheirHandlersOnItsButtons) {
    int retried = 0;
    int back = 0;
    showTips(
        1022, [&] { ++retried; }, [&] { ++back; });
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->content(), "#FF8E5512网络错误,请检查后点击确定后重试,或点击取消返回登陆界面");
    bed.advance(0.3);
    EXPECT_TRUE(engine::tapNode(alert->leftButton()).reached);
    EXPECT_EQ(retried, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(OverlayTipPresenterTest, ToastTipsRiseAsToastsAndTheGemDialogOpensTheVipPage) {
    // Handlers are passed here too, yet a toast appears: the tip number decides the kind.
    showTips(
        1040, [] {}, [] {});
    EXPECT_EQ(overlays<clsPopup>().size(), 1u);
    EXPECT_TRUE(g_curAlert.expired()) << "a toast tip shows no dialog";

    // No handler is given, so the left button runs the callback handed over at installation.
    showTips(100000);
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    bed.advance(0.3);
    EXPECT_TRUE(engine::tapNode(alert->leftButton()).reached);
    EXPECT_EQ(rechargePages, 1);
}

} // namespace
