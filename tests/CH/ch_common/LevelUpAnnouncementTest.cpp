/*
 * Checks what ch_getNewFunctionDescribe gives for a player level: a page, a coloured text and an
 * image. Levels with an announcement of their own are rows of a table, and one test walks it,
 * looking for a key phrase in each text. A second test pins the full wording at five of those
 * levels. The last compares sampled levels outside the table with one default announcement, so
 * giving such a level its own announcement means adding a row and taking the level out of that
 * sample.
 */
#include "CH/ch_common/LevelUpAnnouncement.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Serves as a phrase to search for in the table and as the exact text expected at level 3.
constexpr const char* kKeepGoing = "#FF993300恭喜升级！请继续努力，随着等级的提升会有新功能开放！";

struct AnnouncementCase {
    int level;
    // An empty page is an expectation too: the row fails if the announcement comes back with a
    // page.
    std::optional<FunctionPage> page;
    const char* named; // the bracketed feature, or the whole text for the plain ones
    // A null pointer means that no image is expected, as at levels 3, 4, 6 and 10.
    const char* image;
};

// Levels 2 to 31 have a row each without a gap, then come 35, 40, 45 and 50: 30 + 4 = 34 rows, the
// count asserted below.
const AnnouncementCase kAnnounced[] = {
    {2, std::nullopt, "【招募】", "res/UI/GongYong/btn_zhaomu.png"},
    {3, std::nullopt, kKeepGoing, nullptr},
    {4, std::nullopt, kKeepGoing, nullptr},
    {5, std::nullopt, "【修炼】", "res/UI/main/btn_xiulian.png"},
    {6, std::nullopt, kKeepGoing, nullptr},
    {7, FunctionPage::Lineup, "【上阵位置5】", "res/UI/GongYong/btn_zhenrong.png"},
    {8, std::nullopt, "【聚宝盆】", "res/UI/huodong/img_shenxianshu3.png"},
    {9, FunctionPage::RoundReward, "【演周易】", "res/UI/huodong/img_shenxianshu2.png"},
    {10, std::nullopt, kKeepGoing, nullptr},
    {11, FunctionPage::NormalMap, "【精英关卡】", "res/UI/guanqia/btn_jingying.png"},
    {12, FunctionPage::Lineup, "【上阵位置6】", "res/UI/GongYong/btn_zhenrong.png"},
    {13, FunctionPage::HeroRefine, "【炼化】", "res/UI/main/btn_lianhua.png"},
    {14, FunctionPage::CrazyDrop, "【天降元宝】", "res/UI/huodong/img_shenxianshu1.png"},
    {15, std::nullopt, "【晋阶】", "res/UI/main/btn_jinjie.png"},
    {16, std::nullopt, "【斗法】", "res/UI/store/btn_doufa.png"},
    {17, FunctionPage::Rank, "【招财】", "res/UI/huodong/img_zhaocaifu.png"},
    {18, FunctionPage::Loot, "【夺宝】", "res/UI/GongYong/btn_duobao.png"},
    {19, FunctionPage::BossBattle, "【东海异兽】", "res/UI/shijieboss/img_icon.png"},
    {20, FunctionPage::GainExpDan, "【论道峰】", "res/UI/shilianku/btn_icon2.png"},
    {21, FunctionPage::WashLead, "【化神】", "res/UI/huashen/btn_huashen.png"},
    {22, std::nullopt, "【摘星楼】", "res/UI/zhaixinglou/img_icon.png"},
    {23, FunctionPage::GainTreasureExp, "【试练窟】", "res/UI/shilianku/btn_icon.png"},
    {24, FunctionPage::DanMake, "【炼丹炉】", "res/UI/huodong/img_liandanlu.png"},
    {25, FunctionPage::MysteryStore, "【黑市】", "res/UI/store/btn_shenmishangdian.png"},
    {26, FunctionPage::ExpelPiXiu, "【殴打貔貅】", "res/UI/huodong/img_pixiu.png"},
    {27, FunctionPage::GatherSour, "【聚魂】", "res/UI/huodong/img_juhun.png"},
    {28, FunctionPage::WeaponMake, "【神兵奇甲】", "res/UI/huodong/img_shenbingqijia.png"},
    {29, FunctionPage::Matrix, "【法阵】", "res/UI/GongYong/btn_fazhen.png"},
    {30, FunctionPage::Mine, "【灵脉】", "res/UI/lingmai/img_icon.png"},
    {31, FunctionPage::Faction, "【仙派】", "res/UI/bangpai/bangpaiditu/img_icon.png"},
    {35, FunctionPage::HeroEvolve, "恭喜升到35级", "res/UI/main/btn_jinjie.png"},
    {40, FunctionPage::HeroEvolve, "恭喜升到40级", "res/UI/main/btn_jinjie.png"},
    {45, FunctionPage::HeroEvolve, "恭喜升到45级", "res/UI/main/btn_jinjie.png"},
    {50, FunctionPage::HeroEvolve, "恭喜升到50级", "res/UI/main/btn_jinjie.png"},
};

} // namespace

TEST(LevelUpAnnouncement, EveryAnnouncedLevelNamesItsPageTextAndImage) {
    EXPECT_EQ(std::size(kAnnounced), 34u);
    for (const AnnouncementCase& c : kAnnounced) {
        // Adds the level to the message of whichever check fails in this round.
        SCOPED_TRACE(c.level);
        const FunctionAnnouncement shown = ch_getNewFunctionDescribe(c.level);
        EXPECT_EQ(shown.page, c.page);
        // A substring search, so the words around the bracketed name can change without failing
        // here.
        EXPECT_NE(shown.text.find(c.named), std::string::npos) << shown.text;
        EXPECT_TRUE(shown.text.starts_with("#FF993300")) << shown.text;
        // The null case is split off first because building a std::string from a null pointer is
        // undefined.
        EXPECT_EQ(shown.image, c.image ? std::optional<std::string>(c.image) : std::nullopt);
    }
}

TEST(LevelUpAnnouncement, ExactTextsOfAnchorLevels) {
    // Each level stands for one form of wording: plain encouragement, a feature reached through a
    // differently named place, one whose place has the same name, one with no place named, and a
    // milestone level.
    EXPECT_EQ(ch_getNewFunctionDescribe(3).text, kKeepGoing);
    EXPECT_EQ(
        ch_getNewFunctionDescribe(2).text,
        "#FF993300恭喜开启#FFCC33FF【招募】#FF993300，可前往主界面#FFCC33FF【封神台】#FF993300进行招募！");
    EXPECT_EQ(ch_getNewFunctionDescribe(31).text,
              "#FF993300恭喜开启#FFCC33FF【仙派】#FF993300，可前往主界面#FFCC33FF【仙派】#FF993300查看！");
    EXPECT_EQ(ch_getNewFunctionDescribe(19).text,
              "#FF993300恭喜开启#FFCC33FF【东海异兽】#FF993300，可前往主界面查看！");
    EXPECT_EQ(ch_getNewFunctionDescribe(50).text, "#FF993300恭喜升到50级，主角已满足晋阶等级，可前往晋阶！");
}

TEST(LevelUpAnnouncement, EveryOtherLevelGetsTheTrainingReminder) {
    const FunctionAnnouncement training{FunctionPage::HeroTrain,
                                        "#FF993300恭喜升级，可前往修炼界面为小伙伴升级！",
                                        "res/UI/main/btn_xiulian.png"};
    // Samples sit below the first row, in the gap after 31 and right beside 35, 40, 45 and 50,
    // which shows that those milestones match one exact level and not a range.
    for (int level : {-1, 0, 1, 32, 34, 36, 39, 41, 44, 46, 49, 51, 100}) {
        EXPECT_EQ(ch_getNewFunctionDescribe(level), training) << "level " << level;
    }
}
