#pragma once

// Enumerations of the shared rules. The n-th name has the value n: the values travel in
// messages and are compared with server data, so never reorder or insert members.

#include <string>
#include <string_view>

enum class Enum_turnTableType : int { LimitCount = 1, NoLimitCount };
enum class Enum_refreshMineType : int { useGem = 1, noUseGem };
// Also the battle's `type` and the `battleType` of its check message.
enum class Enum_expBattleType : int { TreasureExp = 1, ExpDan };
enum class Enum_aimAwardType : int { checkpoint = 1, floorLevel, playerLevel };
enum class Enum_createFactionType : int { goldCost = 1, gemCost };
enum class Enum_oppointDimissType : int { oppoint = 1, dimiss };
enum class Enum_agreeRejectType : int { agree = 1, reject };
enum class Enum_donateType : int { low = 1, normal, height };
enum class Enum_factionPositionType : int { creater = 1, deputyCreater, elder, people };
enum class Enum_factionRankType : int { result = 1, rank };
enum class Enum_factionBossType : int { simple = 1, normal, hard, nightmare, hell, final };
enum class Enum_ItemCategory : int { Hero_Fragment = 1, Equip_Fragment, Treasure_Fragment, Normal };
enum class Enum_ItemSubCategory : int { JingjieDan = 1, TiliDan, JingyanDan };
enum class Enum_Result : int { Win = 1, Lost, Timeout, End };
enum class Enum_LootType : int {
    Soul = 1,
    Gold,
    Gem,
    Prestige,
    Hero,
    Item,
    Equipment,
    Treasure,
    Destiny,
    Loot,
    Exp,
    Rock,
    Contribution
};
enum class Enum_CrazyDropItem : int { Gem = 1, Gold, Shit, Box };
enum class Enum_MapType : int { Normal = 1, Elite };
enum class Enum_FightingShowType : int { None = 1, Normal, Collection, ChageHero };
// Formation-array ids and the attribute each array raises.
enum class Enum_MatrixType : int { hp = 1, atk, def, hit, anti_withstand, dodge, withstand };

// The member name of a formation array ("anti_withstand" for 5); empty for an unknown id.
std::string_view matrixTypeName(int arrayId);
// The array page's image of an array: "res/UI/huobanxiangqing/img_<member name>.png";
// empty for an unknown id.
std::string matrixTypeImage(int arrayId);
