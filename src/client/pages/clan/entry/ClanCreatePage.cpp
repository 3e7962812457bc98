/*
 * Builds the founding form and sends the request through foundingRequest(). The player types into
 * two edit boxes: the name shows in its own box, while the notice box is transparent and a timer
 * copies its text into a label. Either price button leads to found(), which checks the name,
 * copies the fields into a request and asks for confirmation before sending. Closing plays the
 * pop-out and then destroys the page.
 */
#include "client/pages/clan/entry/ClanCreatePage.h"

#include "CH/ch_faction/FactionCosts.h"
#include "client/packetHandler/otherHandler/StoredIcon.h"
#include "client/pages/clan/entry/ClanJoin.h"
#include "client/pages/clan/entry/ClanRows.h"
#include "client/utils/FieldClip.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "platform/engine/TextureCache.h"

#include <faction.pb.h>

namespace {

constexpr const char* kForm = "img_ditu";
constexpr const char* kNameClip = "res/UI/denglu/img_ditu.png";
constexpr const char* kNamePlaceholder = "请输入名字";
constexpr const char* kClearBackground = "res/UI/alpha.png";
constexpr const char* kGoldWord = "银两";
constexpr const char* kGemWord = "元宝";
constexpr engine::Color3 kTextColor{29, 35, 38};
constexpr TipId kTipEmptyName = 1013;
constexpr TipId kTipConfirmFounding = 600031;

// A kind without a listed cost counts as 0, on the form as well as in the confirmation.
int price(Enum_createFactionType kind) {
    return ch_getCreateFactionCost(kind).value_or(0);
}

} // namespace

clsClanCreatePage::clsClanCreatePage() : clsBasePage(kLayout) {
    setName("ClanCreatePage");
    engine::Node* form = getwidget(ui_.get(), {kForm});
    name_ = addBox("pnl_mingzi", true);
    notice_ = addBox("pnl_gonggao", false);
    setNumberValue(form, {"img_yinliang", "lba_yinliang"}, price(Enum_createFactionType::goldCost));
    setNumberValue(form, {"img_yuanbao", "lba_yuanbao"}, price(Enum_createFactionType::gemCost));
    if (auto* picture = getwidget<ui::Widget>(form, {"img_icon"})) {
        loadStoredClanIcon(kOwnClanPicture, *picture);
    }
    if (auto* gold = getwidget<ui::Widget>(form, {"btn_chuangjian"})) {
        addTouchEndEvent(*gold, [this](ui::Widget&) { found(Enum_createFactionType::goldCost); });
    }
    if (auto* gems = getwidget<ui::Widget>(form, {"btn_yuanbaochuangjian"})) {
        addTouchEndEvent(*gems, [this](ui::Widget&) { found(Enum_createFactionType::gemCost); });
    }
    addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
    // Sets the label and the reminder at once, before the first timer tick.
    copyNotice();
}

void clsClanCreatePage::onEnter() {
    clsBasePage::onEnter();
    // The scheduler holds the form weakly, so the entry starts once the form is owned.
    if (noticeCopy_ == 0) {
        noticeCopy_ = schedule([this](double) { copyNotice(); }, kClanNoticeCopySeconds);
    }
}

ui::EditBoxPtr clsClanCreatePage::addBox(const char* panelName, bool visible) {
    auto* panel = getwidget<ui::Widget>(ui_.get(), {kForm, panelName});
    if (panel == nullptr) {
        return nullptr;
    }
    const engine::Size size = panel->contentSize();
    ui::EditBoxPtr box = ui::EditBox::create(size, ui::TextureRef::file(kClearBackground));
    box->setReturnKey(ui::ReturnKey::Done);
    box->setTextColor(kTextColor);
    if (visible) {
        box->setName("edt_mingzi");
        box->setPlaceholder(kNamePlaceholder);
        auto clip = createFieldClip(kNameClip, size);
        clip->setName("clp_mingzi");
        clip->setPosition(size.width / 2, size.height / 2);
        clip->addChild(box);
        panel->addChild(clip);
    } else {
        // The notice shows through its label; the box only takes the keyboard.
        box->setName("edt_gonggao");
        box->setOpacity(0);
        box->setPosition(size.width / 2, size.height / 2);
        panel->addChild(box);
    }
    // The whole panel takes the tap and opens the keyboard for its box, which matters most for the
    // notice, whose box cannot be seen.
    addTouchEndEvent(*panel, [field = box.get()](ui::Widget&) { field->attachWithIME(); });
    return box;
}

void clsClanCreatePage::copyNotice() {
    // The label has no link to the box, so the text is copied over at every tick. addBox() gives
    // null when the panel is absent, and the notice then counts as empty; img_remind shows while
    // there is no text.
    const std::string text = notice_ ? notice_->text() : std::string();
    engine::Node* notice = getwidget(ui_.get(), {kForm, "pnl_gonggao"});
    setLabelText(notice, {"lbl_notice"}, text, false);
    setWidgetVisible(notice, {"img_remind"}, text.empty());
}

void clsClanCreatePage::found(Enum_createFactionType kind) {
    // A null name box is treated like an empty name, so no request is made without one.
    if (!name_ || name_->text().empty()) {
        showTips(kTipEmptyName);
        return;
    }
    const bool gold = kind == Enum_createFactionType::goldCost;
    // The request is made now: the confirmation may outlive the form.
    createFactionRequest request;
    request.set_name(name_->text());
    request.set_createtype(static_cast<int>(kind));
    request.set_notice(notice_ ? notice_->text() : std::string());
    // The tip gets the price and the matching currency word. The request goes out from the confirm
    // callback; the other callback does nothing.
    showTips(
        {kTipConfirmFounding, price(kind), gold ? kGoldWord : kGemWord},
        [request] { foundingRequest().send(request); }, [] {});
}

void clsClanCreatePage::close() {
    if (engine::Node* form = getwidget(ui_.get(), {kForm})) {
        // destroy() waits for the end of the pop-out, as destroying the page straight away would
        // cut the animation off. Without the form there is nothing to animate.
        pop_.popOut(*form, [this] { destroy(); });
    } else {
        destroy();
    }
}

void clsClanCreatePage::show() {
    setVisible(true);
    if (engine::Node* form = getwidget(ui_.get(), {kForm})) {
        pop_.popIn(*form);
    }
}

void clsClanCreatePage::onCleanup() {
    unschedule(noticeCopy_);
    engine::textureCache().removeUnusedTextures();
    clsBasePage::onCleanup();
}
