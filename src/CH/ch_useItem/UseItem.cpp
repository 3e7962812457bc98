/*
 * Applies a used item by its config id: the chest and bag id ranges are tested first, then the
 * gift packs, then a switch of single ids. The chosen branch changes the player through the
 * server's player object and hands back the records with tip 0. A missing chest key or an id
 * without a branch gives back a tip before the player is changed.
 */
#include "CH/ch_useItem/UseItem.h"

#include "CH/ch_activity/Draw.h"
#include "CH/ch_useItem/GiftPacks.h"
#include "CH/services/RuleServices.h"

#include <array>

namespace {

// Twelve partners of the high pool and the four of the top pool.
constexpr std::array<int, 16> kPartnerTicketHeroes = {21000, 30800, 20400, 31100, 20200, 10600, 10700, 21500,
                                                      30500, 40200, 40700, 20800, 30100, 20500, 20900, 10100};

constexpr int kFirstChest = 5311;
constexpr int kLastChest = 5313;
constexpr int kChestKeyOffset = 10; // a chest's key is the item 10 ids below it
constexpr int kFirstChestLoot = 9001;
constexpr int kFirstBagItem = 5319;
constexpr int kLastBagItem = 5323;
constexpr int kFirstBagLoot = 9101;
constexpr int kPartnerTicket = 5500;

UseItemResult success(std::vector<RewardRecord> rewards = {}) {
    return {0, std::move(rewards)};
}

UseItemResult grantLootTable(clsServerPlayer& player, int lootTable) {
    return success({player.addReward(Enum_LootType::Loot, lootTable, std::nullopt)});
}

// Chest, key and loot table stay aligned by offsets: chest 5312 needs key 5302 and draws from
// table 9002.
UseItemResult openChest(clsServerPlayer& player, int chestId) {
    const std::vector<ItemDbInfo> keys = player.itemBag().getItemByType(chestId - kChestKeyOffset);
    if (keys.empty()) {
        return {kTipChestKeyMissing, {}};
    }
    // One key is spent from the first instance in bag order, and after the empty check, since
    // front() on an empty list is undefined.
    player.itemBag().reduceItem(keys.front().id, 1);
    return grantLootTable(player, kFirstChestLoot + (chestId - kFirstChest));
}

UseItemResult grantGold(clsServerPlayer& player, int gold) {
    player.addGold(gold);
    return success({{Enum_LootType::Gold, 0, gold}});
}

UseItemResult grantGem(clsServerPlayer& player, int gems) {
    player.addGem(gems);
    return success({{Enum_LootType::Gem, 0, gems}});
}

// The gold goes through grantGold, so its record comes first, even for a pack with 0 gold.
UseItemResult openGiftPack(clsServerPlayer& player, const GiftPack& pack) {
    std::vector<RewardRecord> rewards = grantGold(player, pack.gold).rewards;
    for (const LootTriple& entry : pack.entries) {
        rewards.push_back(player.addReward(entry.type, entry.id, entry.count));
    }
    return success(std::move(rewards));
}

} // namespace

UseItemResult ch_useItem(clsServerPlayer& player, const UsedItem& item) {
    const int id = item.configId;
    if (id >= kFirstChest && id <= kLastChest) {
        return openChest(player, id);
    }
    if (id >= kFirstBagItem && id <= kLastBagItem) {
        // Item 5321, for example, draws from table 9103.
        return grantLootTable(player, kFirstBagLoot + (id - kFirstBagItem));
    }
    if (const GiftPack* pack = findGiftPack(id)) {
        return openGiftPack(player, *pack);
    }
    switch (id) {
    case 5101:
        // Stamina and vigour succeed with an empty record list, unlike gold, gems and soul.
        player.addStamina(5, true);
        return success();
    case 5102:
        player.addStamina(30, true);
        return success();
    case 5107:
        player.addVigour(5, true);
        return success();
    case 5108:
        player.addVigour(10, true);
        return success();
    case 5314:
        // Drawn once and passed on, so the amount added and the amount recorded are the same.
        return grantGold(player, ruleRandom(1000, 5000));
    case 5315:
        return grantGold(player, ruleRandom(5000, 20000));
    case 5316:
        return grantGem(player, 10);
    case 5317:
        return grantGem(player, 50);
    case 5318:
        player.addSoul(5);
        return success({{Enum_LootType::Soul, 0, 5}});
    case 5324:
        return grantLootTable(player, 9201);
    case kPartnerTicket:
        return success({player.addReward(Enum_LootType::Hero, *getRandomID(kPartnerTicketHeroes), 1)});
    default:
        return {kTipItemWithoutUse, {}};
    }
}
