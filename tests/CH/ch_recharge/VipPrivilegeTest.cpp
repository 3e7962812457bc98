/*
 * Checks the privilege texts shown for VIP levels 1 to 10, colour tags included. The lists are
 * fetched once and shared by the tests, which read them through two small helpers. Some levels are
 * pinned word for word, and the counts inside the texts are compared with the functions and the
 * table that hold the actual limits. A limit changed without its text therefore fails here.
 */
#include "CH/ch_recharge/VipPrivilege.h"

#include "CH/ch_price/PurchaseLimits.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Filled before main runs, so ch_getVipPrivilege must not rely on namespace-scope objects in other
// source files that are initialized at run time, as their order is not fixed.
const std::vector<std::vector<std::string>> kLevels = ch_getVipPrivilege();

// VIP 1 sits at index 0. For VIP 0 the cast turns -1 into a huge index, and at() throws instead of
// reading outside the list.
const std::vector<std::string>& linesOf(int vip) {
    return kLevels.at(static_cast<std::size_t>(vip - 1));
}

// Matches a whole line, so a different colour tag is a miss even when the words agree.
bool holds(int vip, const std::string& line) {
    const auto& lines = linesOf(vip);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(VipPrivilege, LinesGrowWithTheLevel) {
    ASSERT_EQ(kLevels.size(), 10u);
    const std::size_t counts[] = {6, 6, 7, 8, 10, 10, 10, 10, 10, 10};
    for (int vip = 1; vip <= 10; ++vip) {
        EXPECT_EQ(linesOf(vip).size(), counts[vip - 1]) << "VIP " << vip;
        for (const std::string& line : linesOf(vip)) {
            EXPECT_TRUE(line.starts_with("#EEB42200*#")) << line;
        }
    }
}

TEST(VipPrivilege, ExactListsOfAnchorLevels) {
    // The counts at VIP 1 stand in the text without a tag of their own, unlike those of the higher
    // levels.
    EXPECT_EQ(linesOf(1), (std::vector<std::string>{
                              "#EEB42200*#FFFFFF00灵脉产量增加10%",
                              "#EEB42200*#FFFFFF00每日可购买4次体力丹",
                              "#EEB42200*#FFFFFF00每日可使用7次招财符",
                              "#EEB42200*#FFFFFF00每日可强行斗法4次",
                              "#EEB42200*#FFFFFF00语音聊天",
                              "#EEB42200*#FFFFFF00可购买VIP1礼包",
                          }));
    // A tag is # and eight characters, and the number follows with no gap: #EEB4000050 is the tag
    // #EEB40000 and then 50.
    EXPECT_EQ(linesOf(5), (std::vector<std::string>{
                              "#EEB42200*#EEB40000每日可购买2次天降元宝活动",
                              "#EEB42200*#EEB40000可购买黑市中的贵重物品",
                              "#EEB42200*#FFFFFF00可使用聚宝盆的全部灵力",
                              "#EEB42200*#FFFFFF00竭力扫荡",
                              "#EEB42200*#FFFFFF00灵脉产量增加#EEB4000050#FFFFFF00%",
                              "#EEB42200*#FFFFFF00每日可购买#EEB4000012#FFFFFF00次体力丹",
                              "#EEB42200*#FFFFFF00每日可使用#EEB4000025#FFFFFF00次招财符",
                              "#EEB42200*#FFFFFF00每日可强行斗法#EEB4000012#FFFFFF00次",
                              "#EEB42200*#FFFFFF00语音聊天",
                              "#EEB42200*#FFFFFF00可购买VIP5礼包",
                          }));
    // The same privilege appears in the VIP 5 list with the tag #FFFFFF00, so the colour of a line
    // depends on the level and not just on the privilege.
    EXPECT_TRUE(holds(3, "#EEB42200*#EEB40000竭力扫荡"));
    EXPECT_TRUE(holds(4, "#EEB42200*#EEB40000可使用聚宝盆的全部灵力"));
    EXPECT_TRUE(holds(6, "#EEB42200*#FFFFFF00每日可购买#EEB400003#FFFFFF00次天降元宝活动"));
    EXPECT_TRUE(holds(10, "#EEB42200*#FFFFFF00灵脉产量增加#EEB40000100#FFFFFF00%"));
    EXPECT_TRUE(holds(10, "#EEB42200*#FFFFFF00可购买VIP10礼包"));
    EXPECT_TRUE(holds(10, "#EEB42200*#FFFFFF00每日可使用#EEB4000050#FFFFFF00次招财符"));
}

TEST(VipPrivilege, CountsAgreeWithTheRulesTheyDescribe) {
    // Starts at 2 because the patterns below expect a tag around the count, which the VIP 1 lines
    // lack.
    for (int vip = 2; vip <= 10; ++vip) {
        SCOPED_TRACE(vip);
        const std::string stamina = std::to_string(ch_getBuyStaminaMaxCount(vip));
        const std::string duels = std::to_string(ch_getPvpMaxCount(vip));
        const std::string bank = std::to_string(VAR_GoldConvert_Count[static_cast<std::size_t>(vip)]);
        EXPECT_TRUE(holds(vip, "#EEB42200*#FFFFFF00每日可购买#EEB40000" + stamina + "#FFFFFF00次体力丹"));
        EXPECT_TRUE(holds(vip, "#EEB42200*#FFFFFF00每日可强行斗法#EEB40000" + duels + "#FFFFFF00次"));
        EXPECT_TRUE(holds(vip, "#EEB42200*#FFFFFF00每日可使用#EEB40000" + bank + "#FFFFFF00次招财符"));
    }
    // These are the numbers written out in the VIP 1 list of the test above: 4, 4 and 7.
    EXPECT_EQ(ch_getBuyStaminaMaxCount(1), 4);
    EXPECT_EQ(ch_getPvpMaxCount(1), 4);
    EXPECT_EQ(VAR_GoldConvert_Count[1], 7);
}
