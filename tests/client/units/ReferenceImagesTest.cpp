/*
 * Puts a message box, a toast and a rich-text notice on the running empty scene and compares each
 * screen with a stored image. The two overlays shown through global calls get a fixed stretch of
 * bed time first, so the moment of drawing is part of what their images record.
 */
#include "UnitsFixture.h"
#include "client/units/Alert.h"
#include "client/units/Popup.h"
#include "client/utils/Resolution.h"
#include "client/utils/richtext/ColorMarkup.h"
#include "client/utils/richtext/clsRichText.h"
#include "platform/ui/Panel.h"
#include "support/client/ScreenReference.h"

namespace {

using test::ClientBed;

// The overlays drawn offscreen with the real font, against the images in reference/. After a
// deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the new images.
class ReferenceImages : public test::UnitsTest {
protected:
    void expectLikeReference(const std::string& name) {
        test::expectScreenLikeReference(bed, name, "units-");
    }
};

TEST_F(ReferenceImages, AnAlertWithTwoButtons) {
    MessageBoxShow(
        "#FFFFFFFF通知", "#FF8E5512网络错误,请检查后点击确定后重试,或点击取消返回登陆界面",
        AlertShowType::Pop, Alert::OK | Alert::CANCEL, [] {}, [] {});
    bed.advance(0.3);
    expectLikeReference("alert_two_buttons.png");
}

TEST_F(ReferenceImages, AToastInTheMiddleOfItsRise) {
    popupShow("#FFFFFF00体力不足，请稍后再来");
    bed.advance(0.5);
    expectLikeReference("toast.png");
}

TEST_F(ReferenceImages, ARichTextNoticeWithAPlayersName) {
    auto board = ui::Panel::create();
    board->setContentSize({560, 240});
    board->setBackgroundColor(engine::Color3{40, 30, 20});
    // Takes off the board's full width and half its height, which centres it when it is placed by
    // its lower left corner.
    board->setPosition((g_windowsSize.width - 560) / 2, g_windowsSize.height / 2 - 120);
    scene->addChild(board);
    auto notice = clsRichText::create({520, 200});
    // The name contains #FF0000, which reads like a colour code, so it alone is escaped while the
    // notice's own codes stay live.
    notice->setString("#FFFFD700【公告】#FFFFFFFF恭喜玩家#FFFFFF00" + escapeColorMarkup("云#FF0000中仙") +
                          "#FFFFFFFF在仙府秘境中获得了#FF00FF00青云剑#FFFFFFFF，战力大增！",
                      28, true);
    notice->setAnchorPoint({0, 1});
    notice->setPosition(20, 220);
    board->addChild(notice);
    expectLikeReference("rich_notice.png");
}

} // namespace
