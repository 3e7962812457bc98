/*
 * Runs the rebirth of one partner, from choosing it to showing what came back. start checks the
 * gems and asks for confirmation, confirm sends the request and locks the tab, and the answer
 * handler ends in rebirthResult or rebirthRefused, which both unlock it. The type and pill count
 * stored by confirm are what the result is worked out from, so they must be set before the answer
 * arrives. The partner is held by id and looked up in the player record at each use.
 */
#include "client/pages/heroAction/RebirthPage.h"

#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/object/effect/Effect.h"
#include "client/packetHandler/TypedHandler.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/user/ClientUser.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/base/Rebirth.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>

#include <heroinfo.pb.h>

namespace {

void onRebirthHero(const rebirthHeroResponse& message) {
    // Runs before the tab lookup, so the answer is processed even if the rebirth tab has been
    // closed meanwhile.
    const bool success = resumeAndCheck("rebirthHeroResponse", message, message.errorid());
    auto* tab = openTab<clsRebirthPage>(kTagHeroActionPage, "pnl_xinxi", kTagRebirthPage);
    if (tab == nullptr) {
        return;
    }
    if (success) {
        tab->rebirthResult();
    } else {
        tab->rebirthRefused();
    }
}

} // namespace

clsRebirthPage::clsRebirthPage(const OwnedHero* partner) : clsHeroActionTab(kLayout) {
    setTag(kTagRebirthPage);
    bigExpDanCount_ = g_User.getItemCount(kBigExpDan);
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    initView(partner);
    if (auto* portraitBG = getwidget<ui::Widget>(panel, "img_huobanBG")) {
        portraitBG->setTouchEnabled(true);
        addTouchEndEvent(*portraitBG, [this](ui::Widget&) { openPicker(); });
    }
    if (engine::Node* hint = getwidget(panel, "img_wenzi_xuanze")) {
        hint->runAction(
            engine::sequence(engine::delayTime(kHintDelay), engine::fadeOut(kHintFade), engine::hide()));
    }
    // initView returns before writing the gem label when it has no partner, so the balance is
    // written here for an empty tab too.
    setNumberValueOther(panel, "lba_yuanbao", static_cast<double>(g_User.gem.value_or(0)));
    if (auto* startButton = getwidget<ui::Button>(panel, "btn_kaishichongsheng")) {
        addButtonEvent(*startButton, [this](ui::Widget&) { start(); });
    }
    ShowContent = {
        ContentEntry(getwidget(ui_.get(), "img_ditu5")),
        ContentEntry(getwidget(ui_.get(), "img_ditu6")),
        ContentEntry(getwidget(ui_.get(), "img_biaoti")).add(getwidget(ui_.get(), "img_wenzi_biaoti")),
        ContentEntry(getwidget(panel, "img_btnBG"))
            .add(getwidget(panel, "img_wenziBG"))
            .add(getwidget(panel, "lbt_xiaohao"))
            .add(getwidget(panel, "img_wenzi_shuoming"))
            .add(getwidget(panel, "lbt_tishi")),
    };
}

const OwnedHero* clsRebirthPage::heroInfo() const {
    return g_User.heroById(heroID_);
}

void clsRebirthPage::initView(const OwnedHero* partner) {
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    const HeroRow* row = partner != nullptr ? g_heroConfig.find(partner->type) : nullptr;
    // No partner and a partner whose type has no config row are treated alike: the id is dropped,
    // so start finds nothing to send.
    if (row == nullptr) {
        heroID_.reset();
        setWidgetVisible(panel, "img_huoban", false);
        setLabelText(panel, {"img_bg", "img_ditu4", "lbf_name"}, "", false);
        setNumberValue(panel, {"img_bg", "img_ditu4", "lba_pinjie"}, "");
        return;
    }
    heroID_ = partner->id;
    setWidgetVisible(panel, "img_huoban", true);
    setWidgetTexture(panel, "img_huoban", row->imageBody);
    setNumberValueOther(panel, "lba_yuanbao", static_cast<double>(g_User.gem.value_or(0)));
    setLabelText(panel, {"img_bg", "img_ditu4", "lbf_name"}, row->name);
    // A star of 0 or less leaves the label blank; a star of 3 gives the plus sign followed by "3".
    setNumberValue(panel, {"img_bg", "img_ditu4", "lba_pinjie"},
                   row->star <= 0 ? std::string{} : atlasSign(AtlasSign::Plus) + std::to_string(row->star));
}

void clsRebirthPage::openPicker() {
    showPartnerPicker(kBagOperationTypeRebirth, heroID_);
}

void clsRebirthPage::start() {
    const OwnedHero* hero = heroInfo();
    if (!isTouchRebirth_ || hero == nullptr) {
        return;
    }
    // With the price at 100, a balance of 99 meets this condition and 100 does not; an unset
    // balance counts as 0.
    if (checkSendMsgCondition(g_User.gem.value_or(0) < kPrice)) {
        showTips(kTipNoGems);
        return;
    }
    // The tip is answered later, when the tab may be gone, so the callback tests the handle before
    // touching it.
    showTips(
        {kTipConfirm, kPrice},
        [self = handle(), this] {
            if (!self.expired()) {
                confirm();
            }
        },
        [] {});
}

void clsRebirthPage::confirm() {
    const OwnedHero* hero = heroInfo();
    // Tested again because the partner or the lock may have changed while the confirmation was
    // open.
    if (!isTouchRebirth_ || hero == nullptr) {
        return;
    }
    // Kept apart from the partner, since rebirthResult needs the type to look up the materials.
    heroType_ = hero->type;
    // What the player holds now, so the refund is what this rebirth gave.
    bigExpDanCount_ = g_User.getItemCount(kBigExpDan);
    rebirthHero request;
    request.set_heroid(hero->id);
    sendMsg("rebirthHero", request, "rebirthHeroResponse");
    // Blocks a second request until the answer is handled; start and confirm both test this flag.
    isTouchRebirth_ = false;
}

void clsRebirthPage::rebirthResult() {
    if (!heroID_) {
        return;
    }
    engine::Node* panel = getwidget(ui_.get(), kPanel);
    if (engine::Node* portraitBG = getwidget(panel, "img_huobanBG")) {
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(kRebirthEffect);
        // The offset scales with the portrait: a width of 380 puts the effect at x = -100.
        effect->setPosition(-portraitBG->contentSize().width / 3.8, 0);
        portraitBG->addChild(effect, kEffectZOrder);
        effect->play();
    }
    // Pop-ups are spaced by kAwardGap: with two materials they start at 0 and one gap, and the
    // pills follow at two gaps.
    double delay = 0;
    for (const LootTriple& material : getHeroRebirthItem(heroType_).value_or(LootList{})) {
        awardShow(material.type, material.id, material.count, delay);
        delay += kAwardGap;
    }
    const int pills = g_User.getItemCount(kBigExpDan);
    // The refund is the growth since confirm: 12 pills before and 15 now show 3. The inventory
    // must therefore be updated before this runs.
    if (pills > bigExpDanCount_) {
        awardShow(Enum_LootType::Item, kBigExpDan, pills - bigExpDanCount_, delay);
    }
    bigExpDanCount_ = pills;
    heroType_ = 0;
    isTouchRebirth_ = true;
    // Written here because initView(nullptr) below returns before it reaches the gem label.
    setNumberValueOther(panel, "lba_yuanbao", static_cast<double>(g_User.gem.value_or(0)));
    initView(nullptr);
}

// heroID_ is left alone, so the partner stays on show and can be tried again.
void clsRebirthPage::rebirthRefused() {
    heroType_ = 0;
    isTouchRebirth_ = true;
}

void clsRebirthPage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
    clsHeroActionTab::onCleanup();
}

void registerRebirthAnswer() {
    addTypedHandler<rebirthHeroResponse>("rebirthHeroResponse", onRebirthHero);
}
