/*
 * Holds one fixed row per listed currency: name, icon, use and source, with isNoUTF8 left at its
 * default. The views point at string literals, so they stay valid for the whole run.
 */
#include "client/utils/game/CurrencyConfig.h"

// Filled during static initialization, so static initializers of other files must not read it.
const std::map<Enum_LootType, CurrencyRow> VAR_CURRENCY_CONFIG = {
    {Enum_LootType::Soul, {"魂玉", "res/Icons/item/hunyu.png", "用于购买很好的东西", "伙伴炼化，任务获取"}},
    {Enum_LootType::Gold, {"银两", "res/Icons/item/yinliang.png", "用于购买好的东西", "副本掉落，任务获取"}},
    {Enum_LootType::Gem, {"元宝", "res/Icons/item/yuanbao.png", "用于购买很好的东西", "充值获得，任务获取"}},
    {Enum_LootType::Prestige,
     {"仙誉", "res/Icons/item/shengwang.png", "用于购买很好的东西", "斗法奖励，任务获取"}},
    {Enum_LootType::Exp, {"经验", "res/Icons/item/exp.png", "用于升级", "副本掉落，任务获取"}},
    {Enum_LootType::Rock, {"灵玉", "res/Icons/item/lingyu.png", "用于升级法阵", "伙伴炼化，任务获取"}},
    {Enum_LootType::Contribution,
     {"帮贡", "res/Icons/item/lingyu.png", "用于购买丹剑阁的商品", "帮派贡香，帮派任务获得"}},
};
