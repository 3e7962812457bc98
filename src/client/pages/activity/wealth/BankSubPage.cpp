/*
 * Trades gems for silver and shows the balances, the exchanges left and the next price, all read
 * from g_User. A tap runs exchange, which checks the count, the gems and any unanswered request
 * before it notes the spending and sends. An accepted answer comes back through update, which
 * shows the gain, pops the multiplier's mark and redraws the labels.
 */
#include "client/pages/activity/wealth/BankSubPage.h"

#include "CH/ch_activity/Bank.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/pages/activity/wealth/WealthPages.h"
#include "client/user/ClientUser.h"
#include "client/utils/Armatures.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>
#include <string>

#include <activity.pb.h>

namespace {

constexpr const char* kButton = "btn_zhaocai";
constexpr int kCharmZOrder = 1;
constexpr int kTipUsedUp = 30000;
constexpr double kPopStartScale = 0.5;
constexpr double kPopScale = 1.2;
constexpr double kPopIn = 0.3;
constexpr double kPopHold = 0.4;
constexpr double kPopRise = 100;
constexpr double kPopOut = 0.4;

} // namespace

clsBankSubPage::clsBankSubPage() : clsActivitySubPage(kLayout) {
    setTag(kTagActivityBankPage);
    initView();
    ui::Button* button = addButtonStyleAndEvent(ui_.get(), kButton, [this](ui::Widget&) { exchange(); });
    armature_ = addArmature(kCharm);
    // The charm lies over the button. If the layout has no such button, it is still added and
    // played, at its default position.
    if (button != nullptr) {
        armature_->setPosition(button->position());
    }
    ui_->addChild(armature_, kCharmZOrder);
    armature_->play("1");
}

void clsBankSubPage::initView() {
    const int made = g_User.bankCount.value_or(0);
    const int allowed = ch_getBankCount(g_User.vip.value_or(0));
    setNumberValueOther(ui_.get(), "lba_yuanbao", static_cast<double>(g_User.gem.value_or(0)));
    setNumberValueOther(ui_.get(), "lba_yinliang", static_cast<double>(g_User.gold.value_or(0)));
    // Reads as left over allowed: 3 made out of 10 gives "7/10". The clamp keeps the first number
    // at 0 when more were made than the current level allows.
    setNumberValue(ui_.get(), "lba_cishu",
                   std::to_string(std::max(allowed - made, 0)) + "/" + std::to_string(allowed));
    // The number already made selects the next exchange, so the count starts at 0 for the first
    // one; exchange looks up its price the same way.
    const BankExchange next = ch_bankCostGemAndGainGold(made);
    setNumberValueOther(ui_.get(), "lba_change_before", next.gems);
    setNumberValueOther(ui_.get(), "lba_change_after", next.gold);
}

// The spending report waits for the server's acceptance (bankSpending, settled by the answer).
void clsBankSubPage::exchange() {
    const int made = g_User.bankCount.value_or(0);
    const int gems = ch_bankCostGemAndGainGold(made).gems;
    if (checkSendMsgCondition(made >= ch_getBankCount(g_User.vip.value_or(0)))) {
        showTips(kTipUsedUp);
        return;
    }
    if (checkSendMsgCondition(g_User.gem.value_or(0) < gems)) {
        showTips(kTipGemShortage);
        return;
    }
    // Stops a second tap before expect, so that one exchange is not noted twice as spending.
    if (g_eventResponse.isPending(kAnswer)) {
        return;
    }
    // Noted before sending, so the amount is in place by the time the answer settles it.
    bankSpending().expect(gems);
    sendMsg("bankRequest", bankRequest{}, kAnswer);
}

void clsBankSubPage::update(int gold, int multiplier) {
    awardShow(Enum_LootType::Gold, 0, gold);
    setCriticalView(multiplier);
    initView();
}

void clsBankSubPage::setCriticalView(int multiplier) {
    const char* mark = multiplier == 2 ? "img_baoji2" : multiplier == 5 ? "img_baoji5" : nullptr;
    engine::Node* pop = mark != nullptr ? getwidget(ui_.get(), mark) : nullptr;
    if (pop == nullptr) {
        return;
    }
    // A second mark may come while the first is still moving. Stopping it and resetting place,
    // size and opacity lets each pop start from the same state.
    pop->stopAllActions();
    pop->setPosition(ui_->contentSize().width / 2, ui_->contentSize().height / 2);
    pop->setScale(kPopStartScale);
    pop->setOpacity(0);
    pop->setVisible(true);
    // Grows to 1.2 with a bounce in 0.3 seconds, holds for 0.4, then rises by 100 and fades in
    // another 0.4, 1.1 seconds in all. The move of zero length at the end takes the rise back
    // before hiding.
    pop->runAction(engine::sequence(
        engine::spawn(engine::fadeIn(kPopIn), engine::easeBounceOut(engine::scaleTo(kPopIn, kPopScale))),
        engine::delayTime(kPopHold),
        engine::spawn(engine::moveBy(kPopOut, {0, kPopRise}), engine::fadeOut(kPopOut)),
        engine::moveBy(0, {0, -kPopRise}), engine::hide()));
}
