/*
 * Hooks the settings page, the gift-code rewards and the notice board into the registries that
 * open them, as factories and callbacks that run later, so no page is built here.
 */
#include "client/pages/setting/SettingPages.h"

#include "CH/ch_notice/NoticeBoard.h"
#include "client/packetHandler/otherHandler/PushPages.h"
#include "client/pages/PageManager.h"
#include "client/pages/setting/CDKeyShowPage.h"
#include "client/pages/setting/NoticePage.h"
#include "client/pages/setting/SettingPage.h"
#include "client/scene/login/LoginScene.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Tags.h"

void registerSettingPages() {
    GetPageManager().registerTagPage(kTagSettingPage, [] { return std::make_shared<clsSettingPage>(); });
    pushPageMakers().cdKeyShow = [](const google::protobuf::RepeatedPtrField<RewardMsg>& rewards) {
        return std::make_shared<clsCDKeyShowPage>(rewards);
    };
    setLoginEntryShow([](clsLoginscene& scene) {
        if (!isShowNoticePage) {
            return;
        }
        // Cleared before the notices are looked at, so a first entry without notices uses up the
        // run's showing too.
        isShowNoticePage = false;
        if (!ch_getNoticeContent().empty()) {
            clsNoticePage::create()->show(scene);
        }
    });
}
