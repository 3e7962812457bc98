#pragma once

// The player's scalars as the server pushes them in `playerinfo`: each is absent until a push
// brings it and is replaced whenever a push holds it. Times are seconds on the server clock.

#include "common/logic/battle/BattleInputs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// X(type, field, accessor) for every scalar field of PlayerInfoMsg: the record keeps the
// server's spelling, protoc's accessors are lower case.
#define IC_PLAYER_SCALARS(X)                                                                                 \
    X(std::int64_t, accountid, accountid)                                                                    \
    X(std::int64_t, playerid, playerid)                                                                      \
    X(std::string, name, name)                                                                               \
    X(int, role, role)                                                                                       \
    X(int, vip, vip)                                                                                         \
    X(int, charm, charm)                                                                                     \
    X(std::int64_t, flags, flags)                                                                            \
    X(std::int64_t, totalfighting, totalfighting)                                                            \
    X(int, showFightingFlags, showfightingflags)                                                             \
    X(bool, bFirstChangedName, bfirstchangedname)                                                            \
    X(std::int64_t, gold, gold)                                                                              \
    X(std::int64_t, gem, gem)                                                                                \
    X(std::int64_t, soul, soul)                                                                              \
    X(std::int64_t, rock, rock)                                                                              \
    X(std::int64_t, prestige, prestige)                                                                      \
    X(std::int64_t, contribution, contribution)                                                              \
    X(std::int64_t, totalContribution, totalcontribution)                                                    \
    X(int, stamina, stamina)                                                                                 \
    X(std::int64_t, staminaCD, staminacd)                                                                    \
    X(int, vigour, vigour)                                                                                   \
    X(std::int64_t, vigourCD, vigourcd)                                                                      \
    X(int, buyStaminaCount, buystaminacount)                                                                 \
    X(int, buyVigourCount, buyvigourcount)                                                                   \
    X(bool, freeStamina1, freestamina1)                                                                      \
    X(bool, freeStamina2, freestamina2)                                                                      \
    X(bool, freeStamina3, freestamina3)                                                                      \
    X(std::int64_t, normalRecruitCD, normalrecruitcd)                                                        \
    X(std::int64_t, gemRecruitCD, gemrecruitcd)                                                              \
    X(int, gemRecruitCount, gemrecruitcount)                                                                 \
    X(std::int64_t, crazyDropCD, crazydropcd)                                                                \
    X(int, crazyDropCount, crazydropcount)                                                                   \
    X(int, crazyDropGemCount, crazydropgemcount)                                                             \
    X(bool, roundReward, roundreward)                                                                        \
    X(int, roundRewardFlag, roundrewardflag)                                                                 \
    X(int, weaponSchedule, weaponschedule)                                                                   \
    X(int, forgeTimes, forgetimes)                                                                           \
    X(int, quenchTimes, quenchtimes)                                                                         \
    X(int, bankCount, bankcount)                                                                             \
    X(int, cornucopiaCount, cornucopiacount)                                                                 \
    X(std::int64_t, cornucopiaCD, cornucopiacd)                                                              \
    X(int, gatherSourCount, gathersourcount)                                                                 \
    X(int, expelDanCount, expeldancount)                                                                     \
    X(int, expelQunCount, expelquncount)                                                                     \
    X(std::int64_t, expelDanCD, expeldancd)                                                                  \
    X(std::int64_t, expelQunCD, expelquncd)                                                                  \
    X(int, gainTreasureExpCount, gaintreasureexpcount)                                                       \
    X(int, gainExpDanCount, gainexpdancount)                                                                 \
    X(int, turntableCount, turntablecount)                                                                   \
    X(int, turntableGemCount, turntablegemcount)                                                             \
    X(int, exploreCount, explorecount)                                                                       \
    X(std::int64_t, exploreCD, explorecd)                                                                    \
    X(int, bossBattleCount, bossbattlecount)                                                                 \
    X(int, bossBattleCDCount, bossbattlecdcount)                                                             \
    X(std::int64_t, bossBattleCD, bossbattlecd)                                                              \
    X(int, collectionReward, collectionreward)                                                               \
    X(int, loginAwardCount, loginawardcount)                                                                 \
    X(bool, isGetLoginRewardToday, isgetloginrewardtoday)                                                    \
    X(int, newYearAwardCount, newyearawardcount)                                                             \
    X(bool, isGetNewYearRewardToday, isgetnewyearrewardtoday)                                                \
    X(int, CDKeyExchange, cdkeyexchange)                                                                     \
    X(std::int64_t, rechargeRecord, rechargerecord)                                                          \
    X(std::int64_t, rechargeMonthCD, rechargemonthcd)                                                        \
    X(bool, firstRecharge, firstrecharge)                                                                    \
    X(std::int64_t, currentRechargeAccumulate, currentrechargeaccumulate)                                    \
    X(int, checkpointAllStars, checkpointallstars)                                                           \
    X(int, floorLevel, floorlevel)                                                                           \
    X(int, maxFloorLevel, maxfloorlevel)                                                                     \
    X(int, resetFloorTimes, resetfloortimes)                                                                 \
    X(int, freeRankBattleCount, freerankbattlecount)                                                         \
    X(int, buyPvpCount, buypvpcount)                                                                         \
    X(std::int64_t, avoidRobTime, avoidrobtime)                                                              \
    X(int, mineSpeed, minespeed)                                                                             \
    X(int, mineRobTimes, minerobtimes)                                                                       \
    X(std::int64_t, mineRobCD, minerobcd)                                                                    \
    X(std::int64_t, mineRobRefreshCD, minerobrefreshcd)                                                      \
    X(std::int64_t, shopRefreshCD, shoprefreshcd)                                                            \
    X(std::int64_t, guideRecordFlags, guiderecordflags)                                                      \
    X(int, guideStageIndex, guidestageindex)                                                                 \
    X(std::int64_t, factionID, factionid)                                                                    \
    X(int, donateCount, donatecount)                                                                         \
    X(int, donateAwardGainCount, donateawardgaincount)                                                       \
    X(int, atkFactionBossCount, atkfactionbosscount)

// The lead hero's washing bonus or an unkept wash result.
struct PlayerScalars {
#define IC_SCALAR_FIELD(type, field, accessor) std::optional<type> field;
    IC_PLAYER_SCALARS(IC_SCALAR_FIELD)
#undef IC_SCALAR_FIELD
    std::optional<LeadClassAttribute> leadClassAttribute;
    std::optional<LeadClassAttribute> washLeadResult;
    // Clan task ids; a repeated field carries no presence, so every playerinfo replaces it.
    std::optional<std::vector<int>> factionTask;
};
