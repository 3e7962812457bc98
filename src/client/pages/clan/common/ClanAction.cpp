/*
 * Builds the bar from its layout, hides one of its buttons and ties the home button to the owner
 * page's fade-out. show() pops the layout in through ClanPop. A tap on home replaces the actions
 * the owner is running with a fade, whose last step runs the callback or hides the owner.
 */
#include "client/pages/clan/common/ClanAction.h"

#include "client/pages/BasePage.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

clsClanAction::clsClanAction(clsBasePage& owner) : owner_(owner), layout_(createwidget(kClanActionLayout)) {
    if (!layout_) {
        return;
    }
    addChild(layout_);
    setWidgetVisible(layout_.get(), {"img_ditu", "btn_xianpai"}, false);
    if (auto* home = getwidget<ui::Widget>(layout_.get(), {"img_ditu", "btn_zhuye"})) {
        addTouchEndEvent(*home, [this](ui::Widget&) { goHome(); });
    }
}

void clsClanAction::show() {
    if (layout_) {
        pop_.popIn(*layout_);
    }
}

void clsClanAction::goHome() {
    ::setCascadeOpacityEnabled(owner_, true);
    owner_.stopAllActions();
    // The callback may remove the owner and this bar with it, so it runs from a copy.
    owner_.runAction(engine::sequence(engine::fadeOut(kClanHomeFadeSeconds),
                                      engine::callFunc([owner = &owner_, callback = callBackMain_] {
                                          // The fade leaves the owner at opacity 0, so it goes
                                          // back to 255 first; otherwise a page hidden for reuse
                                          // would come back transparent.
                                          owner->setOpacity(255);
                                          if (callback) {
                                              callback();
                                          } else {
                                              owner->setVisible(false);
                                          }
                                      })));
}
