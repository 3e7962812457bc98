/*
 * Checks the texts shown in the marquee, on loading screens and in stores. Marquee tips, and
 * loading tips requested without an index, come from ruleRandom, so a ScriptedRandom must exist
 * before the call; its numbers then decide which tip appears. Loading tips can also be requested
 * by index, and store talk depends on the store action alone. A final test looks up the partners
 * shown with loading tips in the shipped data.
 */
#include "CH/ch_common/OfficialAccounts.h"
#include "CH/ch_common/RuleTestServices.h"
#include "CH/ch_common/ShippedRows.h"
#include "CH/ch_noticeTips/LoadingTips.h"
#include "CH/ch_noticeTips/MarqueeTips.h"
#include "CH/ch_noticeTips/StoreTalk.h"
#include "common/logic/define/FunctionPage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace {

// Runs of a colour code and at least one character of text, nothing outside them.
bool isColourMarkup(const std::string& text) {
    // Static, so the pattern is compiled once for all calls. Text before the first code fails, and
    // so do two codes in a row, because each code needs a character other than # after it.
    static const std::regex markup("(#[0-9A-Fa-f]{8}[^#]+)+");
    return std::regex_match(text, markup);
}

} // namespace

TEST(MarqueeTips, TwentyTipsDrawnUniformlyAllValidMarkup) {
    std::vector<int> draws;
    for (int i = 1; i <= 20; ++i) {
        draws.push_back(i);
    }
    test::ScriptedRandom random(draws);
    std::set<std::string> seen;
    for (int i = 1; i <= 20; ++i) {
        const std::string tip = ch_getNoticeTips();
        EXPECT_TRUE(isColourMarkup(tip)) << tip;
        seen.insert(tip);
    }
    // A set drops duplicates, so 20 entries prove that the draws 1 to 20 gave 20 different tips.
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(random.asked().front(), (std::pair<int, int>{1, 20}));
}

TEST(MarqueeTips, FixedLinesAndTheChatGroupSetting) {
    // The script follows the order of the calls below; the last draw, 19, picks the tip that
    // carries the chat group.
    test::ScriptedRandom random({2, 6, 11, 20, 19});
    EXPECT_EQ(ch_getNoticeTips(),
              "#FF4EE600十连招募#FFFFFFFF是必得#FFFF00FF紫色伙伴#FFFFFFFF的~快点去试一试吧~");
    EXPECT_EQ(ch_getNoticeTips(),
              "#FF3FD0F9鉴玉铺#FFFFFFFF和#FF3FD0F9黑市#FFFFFFFF每日9、12、18、21点都会自动刷新！");
    EXPECT_EQ(ch_getNoticeTips(), "#FFFFFFFF只可与比自己高8名或者低2名的仙友斗法哦~");
    EXPECT_EQ(ch_getNoticeTips(), "#FFFFFFFF战斗中触发格挡，可以减少一半的伤害~");
    const std::string group = ch_getNoticeTips();
    EXPECT_NE(group.find(officialChatGroup()), std::string::npos) << group;
    // A remaining brace would mean that a placeholder was not filled in.
    EXPECT_EQ(group.find('{'), std::string::npos) << group;
}

TEST(LoadingTips, ByIndexDrawnOrDefault) {
    const int heroes[] = {20100, 20900, 20500, 22900, 23100, 21000, 30800, 40100,
                          40500, 40600, 23300, 33000, 41800, 31200, 20300};
    for (int i = 1; i <= 15; ++i) {
        const LoadingTip tip = getTransitionRandomTips(i);
        EXPECT_EQ(tip.heroId, heroes[i - 1]) << i;
        // Two line breaks, so each indexed tip takes exactly three lines.
        EXPECT_EQ(std::count(tip.text.begin(), tip.text.end(), '\n'), 2) << tip.text;
        EXPECT_TRUE(tip.text.starts_with(" ")) << tip.text;
    }
    const LoadingTip fallback{20100, "关卡全3星过关可以\n获得奖励哦!"};
    // 1.5 must not be truncated to 1. Tip 1 shows the same partner as the fallback, but its text
    // has two line breaks and a leading space, so the comparison tells them apart.
    for (double other : {0.0, 16.0, 1.5, -1.0}) {
        EXPECT_EQ(getTransitionRandomTips(other), fallback) << other;
    }
    test::ScriptedRandom random({12});
    // Draw 12 selects the twelfth partner in the list above, 33000.
    EXPECT_EQ(getTransitionRandomTips().heroId, 33000);
    EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{1, 15}}));
}

TEST(StoreTalk, MysteryAndSoulStoresOnly) {
    const auto mystery = ch_storeTalk(kStoreActionMystery);
    // Stops the test before the optional is dereferenced while empty.
    ASSERT_TRUE(mystery);
    ASSERT_EQ(mystery->size(), 6u);
    EXPECT_EQ(mystery->front(), "呦，看谁来了！");
    EXPECT_EQ(ch_storeTalk(kStoreActionSoul), mystery);
    EXPECT_EQ(ch_storeTalk(kStoreActionMall), std::nullopt);
    EXPECT_EQ(ch_storeTalk(kStoreActionPrestige), std::nullopt);
    EXPECT_EQ(ch_storeTalk(0), std::nullopt);
}

TEST(LoadingTips, EveryPartnerShownHasItsRowInTheShippedData) {
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(test::lootWithoutRows({{Enum_LootType::Hero, getTransitionRandomTips(i).heroId, 1}},
                                        "loading tip " + std::to_string(i)),
                  std::vector<std::string>{});
    }
}
