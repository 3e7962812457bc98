#include "client/pages/wash/LeadWash.h"

#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "common/logic/define/Tags.h"

#include <memory>

clsLeadWash::clsLeadWash() : clsBasePage(kLayout) {
    setTag(kTagLeadWashPage);
    if (const OwnedHero* lead = g_User.getInfo()) {
        curHeroInfo_ = *lead;
    }
}

void clsLeadWash::show() {
    if (addToRunningScene(kZOrder)) {
        showWithType(PageShowType::Move);
    }
}

void clsLeadWash::hideAndDestroy() {
    destroy();
}

void clsLeadWash::update() {
    initView();
    initAttribute();
}

void clsLeadWash::showImgInfo() {}
void clsLeadWash::initView() {}
void clsLeadWash::initAttribute() {}
void clsLeadWash::playChangeImg() {}
void clsLeadWash::setButtonEvent() {}

bool clsLeadWash::hasPendingResult() const {
    return false;
}

void clsLeadWash::onCleanup() {
    clsBasePage::onCleanup();
}

bool openLeadWash() {
    if (!checkFunctionOpenned(Enum_Function::washLead)) {
        return false;
    }
    std::make_shared<clsLeadWash>()->show();
    return true;
}
