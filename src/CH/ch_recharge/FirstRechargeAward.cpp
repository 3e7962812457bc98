/*
 * Picks the gift and banner for a VIP level through a chain of upper bounds, tested in ascending
 * order. Level 0 has its own list with an equipment piece, while the other levels share the shape
 * that pack builds, where one token count serves both items.
 */
#include "CH/ch_recharge/FirstRechargeAward.h"

namespace {

VipGift pack(int tokens, int gold, int hero, const char* banner) {
    return {{{Enum_LootType::Item, 5313, tokens},
             {Enum_LootType::Item, 5303, tokens},
             {Enum_LootType::Gold, 0, gold},
             {Enum_LootType::Hero, hero, 1}},
            banner};
}

} // namespace

VipGift ch_firstRechargeAward(int vip) {
    if (vip == 0) {
        return {{{Enum_LootType::Item, 5313, 2},
                 {Enum_LootType::Item, 5303, 2},
                 {Enum_LootType::Equipment, 1009, 1},
                 {Enum_LootType::Hero, 30600, 1}},
                "res/UI/chongzhi/img_wenzi_sanbei.png"};
    }
    // Levels 1 and 2 land here, as would a negative level, since only 0 is taken above.
    if (vip <= 2) {
        return pack(1, 50000, 20200, "res/UI/chongzhi/img_v3libao.png");
    }
    if (vip <= 4) {
        return pack(3, 100000, 10400, "res/UI/chongzhi/img_v5libao.png");
    }
    if (vip <= 6) {
        return pack(3, 100000, 30300, "res/UI/chongzhi/img_v7libao.png");
    }
    if (vip == 7) {
        return pack(10, 250000, 30300, "res/UI/chongzhi/img_v8libao.png");
    }
    if (vip == 8) {
        return pack(20, 250000, 30300, "res/UI/chongzhi/img_v9libao.png");
    }
    // Level 9 and everything above it.
    return pack(20, 250000, 30300, "res/UI/chongzhi/img_v10libao.png");
}
