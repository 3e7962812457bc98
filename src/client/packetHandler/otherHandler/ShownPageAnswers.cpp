/*
 * Shows the pages that an answer brings up by itself: recruited partners, another player's card
 * and the rewards of a gift code. The pages come from the makers in pushPageMakers, so an answer
 * whose page has no maker still resumes its await but shows nothing.
 */
#include "client/packetHandler/otherHandler/Handlers.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/packetHandler/otherHandler/PushPages.h"
#include "client/packetHandler/otherHandler/ServerResult.h"
#include "client/utils/Console.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"

#include <string>

void showRecruitPartners(const responseRecruit& message, bool reuseOpenPage) {
    RecruitShowView* open = reuseOpenPage ? openPage<RecruitShowView>(kTagRecruitShowPage) : nullptr;
    if (open != nullptr) {
        open->onRecievedMsg(message);
        return;
    }
    PagePtr page = makePushPage(pushPageMakers().recruitShow, "clsRecruitShowPage");
    // The maker promises only a page, so the interface is checked before anything is shown.
    auto* view = dynamic_cast<RecruitShowView*>(page.get());
    if (view == nullptr) {
        // A missing page was already logged by makePushPage; this line is for a page of the wrong
        // class.
        if (page) {
            echoError("clsRecruitShowPage: the page built is no recruit show page");
        }
        return;
    }
    echoInfo("tag " + std::to_string(page->tag()));
    // The page is shown before it gets the message, so it fills in after show has run.
    page->show();
    view->onRecievedMsg(message);
}

void onRecruit(const responseRecruit& message) {
    resumeAndCheck("responseRecruit", message, message.errorid());
    // Partners the server sent are shown even with an error code.
    if (message.herotypes_size() > 0) {
        showRecruitPartners(message, true);
    }
}

void onQueryPlayer(const queryPlayerResponse& message) {
    if (!resumeAndCheck("queryPlayerResponse", message, message.errorid()) ||
        !message.has_simpleplayerdata()) {
        return;
    }
    // Done before the card is built, so the page with this tag goes even when no card follows.
    GetPageManager().destroyPage(kTagPlayerInfoPage);
    if (PagePtr card =
            makePushPage(pushPageMakers().otherInfo, "clsOtherInfoPage", message.simpleplayerdata())) {
        card->show();
    }
}

void onCDKey(const CDKeyResponse& message) {
    if (isServerSuccess(message.errorid())) {
        if (PagePtr rewards =
                makePushPage(pushPageMakers().cdKeyShow, "clsCDKeyShowPage", message.cdkeycontent())) {
            rewards->show();
        }
    }
    // The await is resumed last, after the rewards page is up, and on an error as well.
    g_eventResponse.resume("CDKeyResponse", &message);
}
