/*
 * Picks the gift page's text by channel: "tb" puts a line of its own above the community text,
 * "uc" replaces that text entirely, and any other value gets the community text alone.
 */
#include "CH/ch_common/GiftCodeText.h"

#include "CH/ch_common/OfficialAccounts.h"
#include "CH/services/RuleServices.h"

namespace {

std::string officialCommunityText() {
    std::string text =
        "加入官方QQ交流群可领取Q群豪华礼包！\n关注公众微信号可领取微信豪华礼包！\n官方QQ交流群：";
    text += officialChatGroup();
    text += "\n微信公众号：";
    text += officialSocialAccount();
    return text;
}

} // namespace

std::string ch_getGiftInterfaceInfo() {
    if (g_appChannel == "tb") {
        return "登陆同步推下载并登陆游戏可领取超值礼包！\n" + officialCommunityText();
    }
    if (g_appChannel == "uc") {
        return "\n\n关注UC专区获取礼包激活码！";
    }
    return officialCommunityText();
}
