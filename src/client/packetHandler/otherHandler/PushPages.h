#pragma once

// The pages a general push builds and shows itself. Their classes live with their features,
// which register a maker here at start-up; a push whose page has no maker logs and shows
// nothing.

#include "client/pages/PageManager.h"

#include <functional>
#include <google/protobuf/repeated_ptr_field.h>
#include <string_view>

#include <other.pb.h>

struct PushPageMakers {
    // clsRecruitShowPage; the page must be a RecruitShowView.
    std::function<PagePtr()> recruitShow;
    // clsOtherInfoPage: another player's card.
    std::function<PagePtr(const SimplePlayerDataMsg& player)> otherInfo;
    // clsCDKeyShowPage: the rewards of a gift code.
    std::function<PagePtr(const google::protobuf::RepeatedPtrField<RewardMsg>& rewards)> cdKeyShow;
};

PushPageMakers& pushPageMakers();

// The line for a page that could not be built.
void logNoPushPage(std::string_view pageClass);

// The maker's page, or nullptr with a line naming the page class when there is no maker or it
// built nothing.
template <class Maker, class... Args>
PagePtr makePushPage(const Maker& maker, std::string_view pageClass, const Args&... args) {
    PagePtr page = maker ? maker(args...) : nullptr;
    if (!page) {
        logNoPushPage(pageClass);
    }
    return page;
}
