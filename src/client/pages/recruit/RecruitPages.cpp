/*
 * Stores the maker for the recruit result page; each call builds a new page.
 */
#include "client/pages/recruit/RecruitPages.h"

#include "client/packetHandler/otherHandler/PushPages.h"
#include "client/pages/recruit/RecruitShowPage.h"

#include <memory>

void registerRecruitPages() {
    pushPageMakers().recruitShow = [] {
        return std::make_shared<clsRecruitShowPage>();
    };
}
