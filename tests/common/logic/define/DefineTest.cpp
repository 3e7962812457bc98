#include "common/logic/define/define.h"

#include <gtest/gtest.h>
#include <set>

TEST(Define, EnumerationsFollowTheOrderOfTheirNames) {
    EXPECT_EQ(static_cast<int>(Enum_LootType::Soul), 1);
    EXPECT_EQ(static_cast<int>(Enum_LootType::Contribution), 13);
    EXPECT_EQ(static_cast<int>(Enum_Result::Win), 1);
    EXPECT_EQ(static_cast<int>(Enum_Result::End), 4);
    EXPECT_EQ(static_cast<int>(Enum_factionBossType::final), 6);
    EXPECT_EQ(static_cast<int>(Enum_FightingShowType::ChageHero), 4);
    EXPECT_EQ(static_cast<int>(Enum_MatrixType::anti_withstand), 5);
    EXPECT_EQ(static_cast<int>(Enum_MatrixType::withstand), 7);
    EXPECT_EQ(static_cast<int>(FunctionPage::EquipmentIntensify), 1);
    EXPECT_EQ(static_cast<int>(FunctionPage::Rank), 8);
    EXPECT_EQ(static_cast<int>(FunctionPage::MallStore), 19);
    EXPECT_EQ(static_cast<int>(FunctionPage::rechargeLimitTime), 30);
    EXPECT_EQ(static_cast<int>(FunctionPage::Faction), 37);
}

TEST(Define, MatrixTypeNamesGiveTheArrayImages) {
    EXPECT_EQ(matrixTypeName(static_cast<int>(Enum_MatrixType::anti_withstand)), "anti_withstand");
    EXPECT_EQ(matrixTypeImage(5), "res/UI/huobanxiangqing/img_anti_withstand.png");
    EXPECT_EQ(matrixTypeImage(1), "res/UI/huobanxiangqing/img_hp.png");
    EXPECT_EQ(matrixTypeImage(7), "res/UI/huobanxiangqing/img_withstand.png");
    EXPECT_EQ(matrixTypeImage(0), "");
    EXPECT_EQ(matrixTypeImage(8), "");
}

TEST(Define, LeadHeroesAreTheEightyListedTypes) {
    EXPECT_TRUE(isLeadHero(50047));
    EXPECT_TRUE(isLeadHero(50140));
    EXPECT_EQ(VAR_LEAD_HERO.front(), 50000);
    EXPECT_EQ(VAR_LEAD_HERO.back(), 50147);
    int found = 0;
    for (int id = 49000; id <= 51000; ++id) {
        int a = (id - 50000) / 100;
        int b = (id / 10) % 10;
        int c = id % 10;
        bool expected = id >= 50000 && a <= 1 && b <= 4 && c <= 7;
        EXPECT_EQ(isLeadHero(id), expected) << id;
        found += isLeadHero(id) ? 1 : 0;
    }
    EXPECT_EQ(found, 80);
    EXPECT_FALSE(isLeadHero(50048));
    EXPECT_FALSE(isLeadHero(50150));
    EXPECT_FALSE(isLeadHero(50200));
}

TEST(Define, ListsAndDerivedConstants) {
    EXPECT_EQ(VAR_VOICE_MAX_BYTE, 3 * VAR_VOICE_PER_BYTE);
    EXPECT_EQ(VAR_VOICE_MAX_BYTE, 90000);
    EXPECT_EQ(VAR_VIP_MONEYBYLEVEL.size(), 10u);
    EXPECT_EQ(VAR_VIP_MONEYBYLEVEL.front(), 60);
    EXPECT_EQ(VAR_VIP_MONEYBYLEVEL.back(), 200000);
    EXPECT_EQ(VAR_GoldConvert_Count.size(), 11u);
    EXPECT_EQ(VAR_GoldConvert_Count[0], 5);
    EXPECT_EQ(VAR_GoldConvert_Count[10], 50);
    EXPECT_EQ(VAR_JOB_NAME[VAR_JOB_XIAN - 1], "仙");
    EXPECT_EQ(VAR_JOB_FILE[VAR_JOB_LING - 1][0], "res/UI/card/ling2.png");
    EXPECT_EQ(VAR_JOB_FILE[VAR_JOB_LING - 1][1], "res/UI/card/ling1.png");
    EXPECT_EQ(VAR_JOB_ICON_NAME[VAR_JOB_YU - 1][0], "res/UI/card/icon_job01.png");
    EXPECT_EQ(VAR_JOB_ICON_NAME[VAR_JOB_SHENG - 1][1], "res/UI/card/job02.png");
}

TEST(Define, ConstantAnchors) {
    EXPECT_EQ(VAR_Error_Unkonw, 4294967295u);
    EXPECT_EQ(VAR_ALL_Mask, 4294967295u);
    EXPECT_EQ(VAR_GAMESPEED_QUICK, 1.5);
    EXPECT_EQ(VAR_MINE_ROB_PERCENT, 0.35);
    EXPECT_EQ(VAR_NET_SUSPEND, -2);
    EXPECT_EQ(VAR_MASK_CANUSE, 4);
    EXPECT_EQ(VAR_PROLOG_FLAG, 2);
    EXPECT_EQ(VAR_BATTLE_TIME, 90000);
    EXPECT_EQ(VAR_GEM_FREERECRUIT_CD, 36 * 3600);
    EXPECT_EQ(VAR_CORNUCOPIA_CD, 7 * VAR_ONEDAY_SEC);
    EXPECT_EQ(VAR_ONEMONTH_SEC, VAR_ONEMONTH_DAY * VAR_ONEDAY_SEC);
    EXPECT_EQ(VAR_FACTION_BOSS_RESET_TIME, 2 * VAR_ONEDAY_SEC);
    EXPECT_EQ(VAR_task_Category_Faction, 4);
    EXPECT_EQ(kStoreActionMall, 1);
    EXPECT_EQ(kStoreActionPrestige, 4);
}

TEST(Define, TagsAreUniqueAmongSiblingsOnly) {
    // One tag finds a different page under each parent.
    EXPECT_EQ(kTagActivityPvPPage, 701);
    EXPECT_EQ(kTagActivityFreeStaminaPage, 701);
    EXPECT_EQ(kTagActivityMineRobPage, kTagActivityDanPage);

    const std::vector<std::vector<int>> siblings = {
        {kTagMainScene, kTagBattleScene, kTagAnyScene},
        {kTagActivityPvPPage, kTagActivityLootPage, kTagActivityMinePage, kTagActivitySelectRivalPage,
         kTagPvpAwardPage, kTagPvpReportPage, kTagActivityMineRobPage},
        {kTagActivityFreeStaminaPage, kTagActivityCrazyDropPage, kTagActivityRoundRewardPage,
         kTagActivityCornucopiaPage, kTagActivityBankPage, kTagActivityWeaponMakePage, kTagActivityDanPage,
         kTagActivityGatherSourPage, kTagActivityExpelPiXiuPage, kTagActivityGainTreasureExpPage,
         kTagActivityGainExpDanPage},
        // Children of the running scene.
        {kTagHeroPage,
         kTagMapPage,
         kTagLevelPage,
         kTagBagPage,
         kTagHeroActionPage,
         kTagRoleInfoPage,
         kTagStoreActionPage,
         kTagCollectionPage,
         kTagEquipIntensifyPage,
         kTagPlayerInfoPage,
         kTagResultPage,
         kTagHeroInfo,
         kTagBagOperationPage,
         kTagLevelRewardPage,
         kTagRecruitPage,
         kTagRecruitShowPage,
         kTagCrazyDropPage,
         kTagActivityPage,
         kTagRodeoActionPage,
         kTagRecruitYuanbao,
         kTagBossBattlePage,
         kTagLevelUpPage,
         kTagTreasureIntensifyPage,
         kTagLeadWashPage,
         kTagEquipInfoPage,
         kTagRechargePage,
         kTagEquipActionPage,
         kTagRegisterPage,
         kTagTaskPage,
         kTagRankPage,
         kTagLoginAwardPage,
         kTagRechargeLimitTimePage,
         kTagTurntablePage,
         kTagExplorePage,
         kTagGemTurntablePage,
         kTagNewYearAwardPage,
         kTagSettingPage,
         kTagCDKeyExchagePage,
         kTagCDKeyShowPage,
         kTagFloorActionPage,
         kTagClanOperationPage,
         kTagClanHomePage},
    };
    for (const auto& group : siblings) {
        EXPECT_EQ(std::set<int>(group.begin(), group.end()).size(), group.size()) << "first tag " << group[0];
    }
    EXPECT_EQ(kTagSoulStorePag, 304);
    EXPECT_EQ(kTagBattleCard, 51);
}
