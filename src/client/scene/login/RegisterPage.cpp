/*
 * Builds a modal form from a layout, checks what was typed and sends it in one message. The
 * constructor wires the two buttons to confirm() and destroySelf() and makes each field's
 * background open the keyboard. A tap on confirm reads the three fields afresh, runs them through
 * registerInputTip() and either shows the tip or sends the request. Sending does not close the
 * page. Closing goes through destroySelf(), which runs once per page because closing_ is not
 * reset.
 */
#include "client/scene/login/RegisterPage.h"

#include "client/SendMsg.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"

#include <login.pb.h>

namespace {

constexpr int kTipEmptyName = 1040;
constexpr int kTipEmptyPassword = 1041;
constexpr int kTipPasswordsDiffer = 1042;
constexpr const char* kPanel = "pnl_tanchuang";

} // namespace

// Checks run in a fixed order and the first failure wins: three empty fields give 1040, while
// "amy", "x", "y" gives 1042.
std::optional<int> registerInputTip(const std::string& name, const std::string& password,
                                    const std::string& repeated) {
    if (name.empty()) {
        return kTipEmptyName;
    }
    if (password.empty() || repeated.empty()) {
        return kTipEmptyPassword;
    }
    // Only the repetition goes to the server, so only the client can see the two differ.
    if (password != repeated) {
        return kTipPasswordsDiffer;
    }
    return std::nullopt;
}

std::shared_ptr<clsRegisterPage> clsRegisterPage::create() {
    return std::make_shared<clsRegisterPage>();
}

clsRegisterPage::clsRegisterPage() {
    ui_ = createwidget(kLayout);
    // Without the layout an empty panel stands in, so the later code can use ui_ unchecked; the
    // lookups in it then have to cope with widgets that are not found.
    if (!ui_) {
        ui_ = std::make_shared<ui::Panel>();
    }
    ::setCascadeOpacityEnabled(*ui_, true);
    ui_->setAnchorPoint({0.5, 0.5});
    ui_->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 2);
    addChild(ui_);

    bindKeyboard("img_ditu1", "txt_account");
    bindKeyboard("img_ditu2", "txt_password");
    bindKeyboard("img_ditu3", "txt_repeat");
    addButtonStyleAndEvent(ui_.get(), {kPanel, "btn_denglu"}, [this](ui::Widget&) { confirm(); });
    addButtonStyleAndEvent(ui_.get(), {kPanel, "btn_fanhui"}, [this](ui::Widget&) { destroySelf(); });
}

void clsRegisterPage::show() {
    engine::Scene* running = engine::director().runningScene();
    // A page that already has a parent is left alone, so a second show() neither adds it twice nor
    // restarts the fade.
    if (running == nullptr || parent() != nullptr) {
        return;
    }
    // shared_from_this() needs a page owned by a shared_ptr, which create() provides.
    running->addChild(shared_from_this(), 1, kTagRegisterPage);
    ui_->setOpacity(0);
    ui_->runAction(engine::fadeIn(kFadeSeconds));
}

void clsRegisterPage::destroySelf() {
    if (closing_) {
        return;
    }
    closing_ = true;
    // Ends a fade-in still under way, which would otherwise change the same opacity as the
    // fade-out.
    ui_->stopAllActions();
    // The sequence runs on the page and the fade on ui_, so the delay has to match the fade's 0.3
    // seconds for removal to come after it.
    runAction(engine::sequence(engine::callFunc([ui = ui_] { ui->runAction(engine::fadeOut(kFadeSeconds)); }),
                               engine::delayTime(kFadeSeconds), engine::removeSelf()));
}

void clsRegisterPage::onCleanup() {
    engine::textureCache().removeUnusedTextures();
}

std::string clsRegisterPage::typed(const char* background, const char* box) const {
    auto* field = getwidget<ui::TextField>(ui_.get(), {kPanel, background, box});
    return field == nullptr ? std::string() : field->text();
}

// The field is looked up below the tapped background at each tap, so no pointer to it is kept.
void clsRegisterPage::bindKeyboard(const char* background, const char* box) {
    auto* image = getwidget<ui::Widget>(ui_.get(), {kPanel, background});
    if (image == nullptr) {
        return;
    }
    addTouchEndEvent(*image, [box](ui::Widget& widget) {
        if (auto* field = getwidget<ui::TextField>(&widget, {box})) {
            field->attachWithIME();
        }
    });
}

void clsRegisterPage::confirm() {
    const std::string name = typed("img_ditu1", "txt_account");
    const std::string password = typed("img_ditu2", "txt_password");
    const std::string repeated = typed("img_ditu3", "txt_repeat");
    if (const std::optional<int> tip = registerInputTip(name, password, repeated)) {
        showTips(*tip);
        return;
    }
    completeRequest request;
    request.set_username(name);
    // Equal to the password by now, since registerInputTip() has turned away any difference.
    request.set_password(repeated);
    sendMsg("completeRequest", request, "completeResponse");
}
