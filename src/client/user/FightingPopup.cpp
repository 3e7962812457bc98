/*
 * Decides whether a change of total fighting power is announced, and builds the animated pop-up
 * for it. controlShowFighting compares the pushed total with totalfightingSelf, the last total it
 * accepted, and passes the difference to showTotalFighting. That baseline has to move with each
 * accepted total, or the same change would be announced again on the next call.
 */
#include "client/user/FightingPopup.h"

#include "client/pages/BasePage.h"
#include "client/user/User.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/ui/ImageView.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kPopupZOrder = 999;
constexpr const char* kTitleImage = "res/UI/zhenrong/img_zhanli.png";
constexpr const char* kCollectionBanner = "res/UI/zhenrong/img_jihuoxinxuanyuan.png";
constexpr const char* kRisingDigits = "res/UI/shuzi/lba_zhanlijia.png";
constexpr const char* kFallingDigits = "res/UI/shuzi/lba_zhanlijian.png";
// Cells from "0", so ":" (after "9") is the sign.
constexpr double kDigitWidth = 21;
constexpr double kDigitHeight = 27;
constexpr char kDigitStart = '0';
constexpr double kLabelGap = 10;
constexpr double kStartScale = 0.6;

// The line-up tab shows the change itself, so the pop-up waits while it is open.
bool lineupViewOpen(const clsUser& user) {
    // Both the page and its panel may be absent, so each is checked before the next lookup; either
    // one missing counts as not open.
    clsBasePage* heroPage = user.getPage(kTagHeroPage);
    engine::Node* panel = heroPage != nullptr ? getwidget(&heroPage->uiRoot(), "pnl_xinxi") : nullptr;
    return panel != nullptr && panel->childByTag(kTagLineupPage) != nullptr;
}

engine::ActionPtr popupMotion() {
    // A sequence adds its steps and a spawn lasts as long as its longest part: 0.2 + 0.1 + 0.8 +
    // 0.5 = 1.6 s. The scale overshoots to 1.08 before it settles at 1, and the two moves lift the
    // pop-up by 80 + 30 = 110. removeSelf must come last, since it ends the pop-up.
    return engine::sequence(engine::spawn(engine::fadeIn(0.2), engine::scaleTo(0.2, 1.08)),
                            engine::scaleTo(0.1, 1), engine::moveBy(0.8, {0, 80}),
                            engine::spawn(engine::moveBy(0.3, {0, 30}), engine::fadeOut(0.5)),
                            engine::removeSelf());
}

} // namespace

void showTotalFighting(std::int64_t amount, bool rising, Enum_FightingShowType kind) {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        return;
    }
    // Loops because one call removes a single child, while several could carry the tag.
    while (scene->childByTag(kTagFightingShow) != nullptr) {
        scene->removeChildByTag(kTagFightingShow);
    }
    auto popup = ui::ImageView::create();
    popup->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);

    auto title = ui::ImageView::create(ui::TextureRef::file(kTitleImage));
    title->setAnchorPoint({1, 0.5});
    auto digits =
        engine::LabelAtlas::create(":" + std::to_string(amount), rising ? kRisingDigits : kFallingDigits,
                                   kDigitWidth, kDigitHeight, kDigitStart);
    digits->setAnchorPoint({0, 0.5});
    // The anchors make the title end at titleX and the digits start 10 to the right of it. Longer
    // numbers move this seam to the left: with a title 100 wide, ":123" is 4 x 21 = 84 wide and
    // puts it at 16.
    const double titleX = title->contentSize().width - digits->contentSize().width;
    title->setPosition(titleX, 0);
    digits->setPosition(titleX + kLabelGap, 0);
    popup->addChild(title);
    popup->addChild(digits);
    if (kind == Enum_FightingShowType::Collection) {
        auto banner = ui::ImageView::create(ui::TextureRef::file(kCollectionBanner));
        banner->setPosition(0, title->contentSize().height * 2);
        popup->addChild(banner);
    }

    // The fade actions run on the parent only; without the cascade the title, digits and banner
    // would stay fully opaque.
    popup->setCascadeOpacityEnabled(true);
    // Opacity and scale are set before the motion starts, so the pop-up doesn't flash at full size
    // before fading in.
    popup->setOpacity(0);
    popup->setScale(kStartScale);
    popup->runAction(popupMotion());
    scene->addChild(popup, kPopupZOrder, kTagFightingShow);
}

void clsUser::controlShowFighting() {
    if (!totalfighting) {
        return;
    }
    const auto total = static_cast<double>(*totalfighting);
    // A push without a show kind accepts the change silently.
    const auto kind = static_cast<Enum_FightingShowType>(
        showFightingFlags.value_or(static_cast<int>(Enum_FightingShowType::None)));
    // Returns without moving totalfightingSelf, so the next push that gets past this check is
    // compared with whatever value it holds then.
    if (kind == Enum_FightingShowType::Normal && lineupViewOpen(*this)) {
        return;
    }
    // With a baseline of 1000, a total of 1250 shows 250 as rising and a total of 900 shows 100 as
    // falling. An equal total shows nothing.
    if (totalfightingSelf != 0 && totalfightingSelf != total && kind != Enum_FightingShowType::None) {
        showTotalFighting(std::llabs(*totalfighting - static_cast<std::int64_t>(totalfightingSelf)),
                          total >= totalfightingSelf, kind);
        totalfightingSelf = total;
    }
    // The first push after login only takes the value.
    if (totalfightingSelf == 0 || kind == Enum_FightingShowType::None) {
        // An accepted total of 0 leaves the baseline at 0, so the following push is again taken
        // without a pop-up.
        totalfightingSelf = total;
    }
}
