#pragma once

// Feature-page ids and shop kinds. They live with the shared constants so that the rule
// sheets can name the page a feature opens without depending on the UI.

// The feature pages, 1 to 37 in this order; the values are stored in announcements and
// tutorial steps, so never reorder or insert members.
enum class FunctionPage : int {
    EquipmentIntensify = 1,
    EliteMap,
    NormalMap,
    FreeStamina,
    CrazyDrop,
    RoundReward,
    Cornucopia,
    Rank, // opens the bank tab of the activity hall
    WeaponMake,
    DanMake,
    GatherSour,
    ExpelPiXiu,
    GainTreasureExp,
    GainExpDan,
    HeroTrain,
    HeroEvolve,
    HeroRefine,
    HeroRebirth,
    MallStore,
    SoulStore,
    MysteryStore,
    PrestigeStore,
    Team,
    Lineup,
    Recruit,
    PVP,
    Loot,
    Contest,
    BossBattle,
    rechargeLimitTime,
    Matrix,
    Mine,
    NewYearAward,
    ClanOperation,
    ClanHome,
    WashLead,
    Faction // has no page
};

// Shop kinds: the tabs of the shop screen.
inline constexpr int kStoreActionMall = 1;
inline constexpr int kStoreActionSoul = 2;
inline constexpr int kStoreActionMystery = 3;
inline constexpr int kStoreActionPrestige = 4;
