#pragma once

// Node tags of scenes, pages and nodes. A tag is unique only among the children of one
// parent, so these are plain numbers in groups by parent, not one enumeration: 701 to 707
// name both the competitive-mode sub-pages and the activity-hall sub-pages.

// Scenes.
inline constexpr int kTagMainScene = 1;
inline constexpr int kTagBattleScene = 2;
inline constexpr int kTagAnyScene = 3; // the wildcard scene of tutorial targets

// Main pages, children of the running scene.
inline constexpr int kTagHeroPage = 8001;
inline constexpr int kTagMapPage = 8002;
inline constexpr int kTagLevelPage = 8003;
inline constexpr int kTagBagPage = 8004;
inline constexpr int kTagHeroActionPage = 8005;
inline constexpr int kTagRoleInfoPage = 8006;
inline constexpr int kTagStoreActionPage = 8007;
inline constexpr int kTagCollectionPage = 8008;
inline constexpr int kTagEquipIntensifyPage = 8009;
inline constexpr int kTagPlayerInfoPage = 8010;
inline constexpr int kTagResultPage = 8011;
inline constexpr int kTagHeroInfo = 8012;
inline constexpr int kTagBagOperationPage = 8013;
inline constexpr int kTagLevelRewardPage = 8014;
inline constexpr int kTagRecruitPage = 8015;
inline constexpr int kTagRecruitShowPage = 8016;
inline constexpr int kTagCrazyDropPage = 8017;
inline constexpr int kTagActivityPage = 8018;
inline constexpr int kTagRodeoActionPage = 8019;
inline constexpr int kTagRecruitYuanbao = 8020;
inline constexpr int kTagBossBattlePage = 8023;
inline constexpr int kTagLevelUpPage = 8024;
inline constexpr int kTagTreasureIntensifyPage = 8025;
inline constexpr int kTagLeadWashPage = 8026;
inline constexpr int kTagEquipInfoPage = 8030;
inline constexpr int kTagRechargePage = 8040;
inline constexpr int kTagEquipActionPage = 8050;

// Shop sub-pages.
inline constexpr int kTagMallStorePage = 301;
inline constexpr int kTagMysteryStorePage = 302;
inline constexpr int kTagPrestigeStorePage = 303;
inline constexpr int kTagSoulStorePag = 304;

// Partner action sub-pages.
inline constexpr int kTagTrainPage = 401;
inline constexpr int kTagEvolvePage = 402;
inline constexpr int kTagRebirthPage = 403;
inline constexpr int kTagRefinePage = 404;

// Other pages.
inline constexpr int kTagRegisterPage = 501;
inline constexpr int kTagTaskPage = 601;
inline constexpr int kTagRankPage = 602;
inline constexpr int kTagLoginAwardPage = 801;
inline constexpr int kTagRechargeLimitTimePage = 802;
inline constexpr int kTagTurntablePage = 803;
inline constexpr int kTagExplorePage = 804;
inline constexpr int kTagGemTurntablePage = 805;
inline constexpr int kTagNewYearAwardPage = 806;
inline constexpr int kTagSettingPage = 901;
inline constexpr int kTagCDKeyExchagePage = 902;
inline constexpr int kTagCDKeyShowPage = 903;

// Competitive-mode sub-pages, children of the competitive shell.
inline constexpr int kTagActivityPvPPage = 701;
inline constexpr int kTagActivityLootPage = 702;
inline constexpr int kTagActivityMinePage = 703;
inline constexpr int kTagActivitySelectRivalPage = 704;
inline constexpr int kTagPvpAwardPage = 705;
inline constexpr int kTagPvpReportPage = 706;
inline constexpr int kTagActivityMineRobPage = 707;

// Activity-hall sub-pages, children of the activity hall.
inline constexpr int kTagActivityFreeStaminaPage = 701;
inline constexpr int kTagActivityCrazyDropPage = 702;
inline constexpr int kTagActivityRoundRewardPage = 703;
inline constexpr int kTagActivityCornucopiaPage = 704;
inline constexpr int kTagActivityBankPage = 705;
inline constexpr int kTagActivityWeaponMakePage = 706;
inline constexpr int kTagActivityDanPage = 707;
inline constexpr int kTagActivityGatherSourPage = 708;
inline constexpr int kTagActivityExpelPiXiuPage = 709;
inline constexpr int kTagActivityGainTreasureExpPage = 710;
inline constexpr int kTagActivityGainExpDanPage = 711;

// Tower.
inline constexpr int kTagFloorActionPage = 1000;
inline constexpr int kTagFloorPage = 1001;
inline constexpr int kTagFloorRankPage = 1002;

// Clan pages.
inline constexpr int kTagClanOperationPage = 2000; // clan list and creation
inline constexpr int kTagClanHomePage = 2001;
inline constexpr int kTagClanBossPage = 2005; // the clan boss hall, a sub-page of the home

// Partner tab sub-pages.
inline constexpr int kTagHeroTeamPage = 101;
inline constexpr int kTagLineupPage = 102;
inline constexpr int kTagHeroMatrixPage = 103;

// Bags.
inline constexpr int kTagHeroBag = 201;
inline constexpr int kTagEquipmentBag = 202;
inline constexpr int kTagItemBag = 203;
inline constexpr int kTagTreasureBag = 204;
inline constexpr int kTagRideBag = 205;

// Single nodes.
inline constexpr int kTagCompoundEffect = 1010; // the fragment-compound effect
inline constexpr int kTagFightingShow = 123321; // the battle-power change display
inline constexpr int kTagBattleCard = 51;
