/*
 * Declares the player's scalar record from a single macro list, so that a field's type, name,
 * message accessor and value range stay together in one row. Code that needs something done for
 * each field can expand the same list with its own four-parameter macro; PlayerScalars does so to
 * declare one optional per row. Three more optionals are written by hand below it because they
 * hold structures or a vector and so fall outside the list. The type doesn't settle the range: int
 * rows occur as both Count and Id, so a new row needs both chosen with care.
 */
#pragma once

// The player's scalars as the server pushes them in `playerinfo`: each is absent until a push
// brings it and is replaced whenever a push holds it. Times are seconds on the server clock.

#include "common/logic/battle/BattleInputs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// X(type, field, accessor, range) for every scalar field of PlayerInfoMsg: the record keeps the
// server's spelling, protoc's accessors are lower case. The range says what the merge brings the
// server's value into (ServerNumbers.h): Time a time on the server clock, Count a count or an
// amount, Id an id, flags or a kind (kept as sent), Text a text (kept as UTF-8), Flag a flag.
#define IC_PLAYER_SCALARS(X)                                                                                 \
    X(std::int64_t, accountid, accountid, Id)                                                                \
    X(std::int64_t, playerid, playerid, Id)                                                                  \
    X(std::string, name, name, Text)                                                                         \
    X(int, role, role, Id)                                                                                   \
    X(int, vip, vip, Count)                                                                                  \
    X(int, charm, charm, Count)                                                                              \
    X(std::int64_t, flags, flags, Id)                                                                        \
    X(std::int64_t, totalfighting, totalfighting, Count)                                                     \
    X(int, showFightingFlags, showfightingflags, Id)                                                         \
    X(bool, bFirstChangedName, bfirstchangedname, Flag)                                                      \
    X(std::int64_t, gold, gold, Count)                                                                       \
    X(std::int64_t, gem, gem, Count)                                                                         \
    X(std::int64_t, soul, soul, Count)                                                                       \
    X(std::int64_t, rock, rock, Count)                                                                       \
    X(std::int64_t, prestige, prestige, Count)                                                               \
    X(std::int64_t, contribution, contribution, Count)                                                       \
    X(std::int64_t, totalContribution, totalcontribution, Count)                                             \
    X(int, stamina, stamina, Count)                                                                          \
    X(std::int64_t, staminaCD, staminacd, Time)                                                              \
    X(int, vigour, vigour, Count)                                                                            \
    X(std::int64_t, vigourCD, vigourcd, Time)                                                                \
    X(int, buyStaminaCount, buystaminacount, Count)                                                          \
    X(int, buyVigourCount, buyvigourcount, Count)                                                            \
    X(bool, freeStamina1, freestamina1, Flag)                                                                \
    X(bool, freeStamina2, freestamina2, Flag)                                                                \
    X(bool, freeStamina3, freestamina3, Flag)                                                                \
    X(std::int64_t, normalRecruitCD, normalrecruitcd, Time)                                                  \
    X(std::int64_t, gemRecruitCD, gemrecruitcd, Time)                                                        \
    X(int, gemRecruitCount, gemrecruitcount, Count)                                                          \
    X(std::int64_t, crazyDropCD, crazydropcd, Time)                                                          \
    X(int, crazyDropCount, crazydropcount, Count)                                                            \
    X(int, crazyDropGemCount, crazydropgemcount, Count)                                                      \
    X(bool, roundReward, roundreward, Flag)                                                                  \
    X(int, roundRewardFlag, roundrewardflag, Id)                                                             \
    X(int, weaponSchedule, weaponschedule, Count)                                                            \
    X(int, forgeTimes, forgetimes, Count)                                                                    \
    X(int, quenchTimes, quenchtimes, Count)                                                                  \
    X(int, bankCount, bankcount, Count)                                                                      \
    X(int, cornucopiaCount, cornucopiacount, Count)                                                          \
    X(std::int64_t, cornucopiaCD, cornucopiacd, Time)                                                        \
    X(int, gatherSourCount, gathersourcount, Count)                                                          \
    X(int, expelDanCount, expeldancount, Count)                                                              \
    X(int, expelQunCount, expelquncount, Count)                                                              \
    X(std::int64_t, expelDanCD, expeldancd, Time)                                                            \
    X(std::int64_t, expelQunCD, expelquncd, Time)                                                            \
    X(int, gainTreasureExpCount, gaintreasureexpcount, Count)                                                \
    X(int, gainExpDanCount, gainexpdancount, Count)                                                          \
    X(int, turntableCount, turntablecount, Count)                                                            \
    X(int, turntableGemCount, turntablegemcount, Count)                                                      \
    X(int, exploreCount, explorecount, Count)                                                                \
    X(std::int64_t, exploreCD, explorecd, Time)                                                              \
    X(int, bossBattleCount, bossbattlecount, Count)                                                          \
    X(int, bossBattleCDCount, bossbattlecdcount, Count)                                                      \
    X(std::int64_t, bossBattleCD, bossbattlecd, Time)                                                        \
    X(int, collectionReward, collectionreward, Count)                                                        \
    X(int, loginAwardCount, loginawardcount, Count)                                                          \
    X(bool, isGetLoginRewardToday, isgetloginrewardtoday, Flag)                                              \
    X(int, newYearAwardCount, newyearawardcount, Count)                                                      \
    X(bool, isGetNewYearRewardToday, isgetnewyearrewardtoday, Flag)                                          \
    X(int, CDKeyExchange, cdkeyexchange, Count)                                                              \
    X(std::int64_t, rechargeRecord, rechargerecord, Count)                                                   \
    X(std::int64_t, rechargeMonthCD, rechargemonthcd, Time)                                                  \
    X(bool, firstRecharge, firstrecharge, Flag)                                                              \
    X(std::int64_t, currentRechargeAccumulate, currentrechargeaccumulate, Count)                             \
    X(int, checkpointAllStars, checkpointallstars, Count)                                                    \
    X(int, floorLevel, floorlevel, Count)                                                                    \
    X(int, maxFloorLevel, maxfloorlevel, Count)                                                              \
    X(int, resetFloorTimes, resetfloortimes, Count)                                                          \
    X(int, freeRankBattleCount, freerankbattlecount, Count)                                                  \
    X(int, buyPvpCount, buypvpcount, Count)                                                                  \
    X(std::int64_t, avoidRobTime, avoidrobtime, Time)                                                        \
    X(int, mineSpeed, minespeed, Count)                                                                      \
    X(int, mineRobTimes, minerobtimes, Count)                                                                \
    X(std::int64_t, mineRobCD, minerobcd, Time)                                                              \
    X(std::int64_t, mineRobRefreshCD, minerobrefreshcd, Time)                                                \
    X(std::int64_t, shopRefreshCD, shoprefreshcd, Time)                                                      \
    X(std::int64_t, guideRecordFlags, guiderecordflags, Id)                                                  \
    X(int, guideStageIndex, guidestageindex, Count)                                                          \
    X(std::int64_t, factionID, factionid, Id)                                                                \
    X(int, donateCount, donatecount, Count)                                                                  \
    X(int, donateAwardGainCount, donateawardgaincount, Count)                                                \
    X(int, atkFactionBossCount, atkfactionbosscount, Count)

// The lead hero's washing bonus or an unkept wash result.
struct PlayerScalars {
// Uses the type and the field name and drops the other two arguments, so accessor and range
// needn't name anything declared here. X(int, vip, vip, Count) becomes std::optional<int> vip. An
// empty optional is not the same as a pushed 0, so each reader picks its own fallback:
// checkFunctionOpenned takes an absent vip as 0, while controlShowFighting returns when
// totalfighting is absent. A type containing a comma, such as a map with two arguments, can't be
// written in a row directly, because the preprocessor would split it into two arguments.
#define IC_SCALAR_FIELD(type, field, accessor, range) std::optional<type> field;
    // Members are declared in the order of the rows, so moving a row also changes the order of
    // construction and the meaning of any positional initialisation. No semicolon follows because
    // each expanded row brings its own. A row that repeats a field name, or takes one of the names
    // declared by hand below, doesn't compile. The helper macro is dropped right afterwards so
    // that it doesn't leak into including files, while IC_PLAYER_SCALARS stays defined for them to
    // expand.
    IC_PLAYER_SCALARS(IC_SCALAR_FIELD)
#undef IC_SCALAR_FIELD
    std::optional<LeadClassAttribute> leadClassAttribute;
    // Has the same type as leadClassAttribute but is held apart from it. The partner totals in
    // heroAttributeAddition read leadClassAttribute alone, so a value stored here doesn't change
    // them. Either one can be absent while the other is set.
    std::optional<LeadClassAttribute> washLeadResult;
    // Clan task ids; a repeated field carries no presence, so every playerinfo replaces it.
    std::optional<std::vector<int>> factionTask;
};
