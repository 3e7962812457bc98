#pragma once

// Feature ids and the gate that opens each feature by player level or VIP level.

// The features that pages and reminders gate, 1 to 41 in this order. Callers name a feature
// by its member, never by its number; never reorder or insert members.
enum class Enum_Function : int {
    EquipmentIntensify = 1,
    CrazyDrop,
    Elite,
    Refine,
    SoulStore,
    Evolve,
    Cornucopia,
    Rebirth,
    Rank,
    RoundReward,
    Bank,
    PVP,
    PrestigeStore,
    MysteryStore,
    DanMake,
    Loot,
    MallStore,
    WeaponMake,
    Sweep,
    AutoSweep,
    AutoEquipmentIntensify,
    chatText,
    chatVoice,
    recruit,
    buzhen,
    Equipment,
    WorldBoss,
    ExpelPiXiu,
    StarTower,
    GatherSour,
    AutoSkill,
    upSpeed,
    GainTreasureExp,
    GainExpDan,
    matrix,
    Turntable,
    Explore,
    Mine,
    ExploreSweep,
    washLead,
    Faction
};

// The configuration-error tip: answers a feature id that names no feature, so a gate
// asked about something it does not know stays closed.
inline constexpr int kTipUnknownFunction = 1000;

// 0 when the feature is open at this player level and VIP level, otherwise the tip id of
// the unmet requirement. Each feature has one condition: level-gated features ignore the
// VIP level and VIP-gated ones the player level.
int ch_checkFunctionOpenned(Enum_Function feature, int level, int vip);
