/*
 * Checks the gift code text for no channel, for channels without a text of their own, and for the
 * two that change it.
 */
#include "CH/ch_common/GiftCodeText.h"

#include "CH/ch_common/OfficialAccounts.h"
#include "CH/ch_common/RuleTestServices.h"

#include <gtest/gtest.h>

TEST(GiftCodeText, ChosenByChannel) {
    const std::string community =
        "加入官方QQ交流群可领取Q群豪华礼包！\n关注公众微信号可领取微信豪华礼包！\n官方QQ交流群：" +
        std::string(officialChatGroup()) + "\n微信公众号：" + std::string(officialSocialAccount());
    for (const std::optional<std::string>& channel :
         {std::optional<std::string>(), std::optional<std::string>("xy"), std::optional<std::string>("")}) {
        // Lives until the end of this pass; the blocks below do the same, so two overrides never
        // overlap.
        test::ChannelOverride use(channel);
        EXPECT_EQ(ch_getGiftInterfaceInfo(), community) << channel.value_or("(none)");
    }
    {
        test::ChannelOverride use("tb");
        EXPECT_EQ(ch_getGiftInterfaceInfo(), "登陆同步推下载并登陆游戏可领取超值礼包！\n" + community);
    }
    {
        test::ChannelOverride use("uc");
        EXPECT_EQ(ch_getGiftInterfaceInfo(), "\n\n关注UC专区获取礼包激活码！");
    }
    // The expected text uses these same functions, so it would match even if they returned
    // nothing.
    EXPECT_FALSE(officialChatGroup().empty());
    EXPECT_FALSE(officialSocialAccount().empty());
}
