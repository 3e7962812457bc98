#pragma once

// The official community channels that pages name. Both are build settings
// (IC_OFFICIAL_CHAT_GROUP and IC_OFFICIAL_SOCIAL_ACCOUNT in src/CH/ch_common/CMakeLists.txt).

#include <string_view>

// The number of the official players' chat group.
std::string_view officialChatGroup();
// The name of the official social-media account.
std::string_view officialSocialAccount();
