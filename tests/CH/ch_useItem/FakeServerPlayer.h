/*
 * Lets item rules run against a player held in memory and turns their effects into strings that a
 * test can compare. The player and its bag write to one shared list, so the order between taking
 * an item and granting a reward stays visible. Queries leave no entry. A test fills the bag's
 * items before the call and reads the player's calls after it.
 */
#pragma once

// A server player that records what the rules do to it, in call order. addReward answers
// with the record of what it was asked, a loot table with {Item, table id, 1}.

#include "CH/ch_useItem/ServerPlayer.h"

#include <map>
#include <string>
#include <vector>

namespace test {

class FakeItemBag : public clsServerItemBag {
public:
    explicit FakeItemBag(std::vector<std::string>& calls) : calls_(calls) {}

    std::vector<ItemDbInfo> getItemByType(int itemConfigId) const override {
        // Uses find because the method is const and operator[] would insert an entry for an
        // unknown id.
        const auto found = items.find(itemConfigId);
        return found == items.end() ? std::vector<ItemDbInfo>{} : found->second;
    }
    void reduceItem(int instanceId, int amount) override {
        // Records the request but leaves items as it was, so a later lookup still shows the old
        // amount.
        calls_.push_back("reduceItem " + std::to_string(instanceId) + " " + std::to_string(amount));
    }

    std::map<int, std::vector<ItemDbInfo>> items; // by item config id

private:
    // Belongs to the player, so the bag must not outlive it.
    std::vector<std::string>& calls_;
};

class FakeServerPlayer : public clsServerPlayer {
public:
    explicit FakeServerPlayer(int level = 1) : level_(level) {}

    void addStamina(int amount, bool flag) override { record("addStamina", amount, flag); }
    void addVigour(int amount, bool flag) override { record("addVigour", amount, flag); }
    void addGold(int amount) override { calls.push_back("addGold " + std::to_string(amount)); }
    void addGem(int amount) override { calls.push_back("addGem " + std::to_string(amount)); }
    void addSoul(int amount) override { calls.push_back("addSoul " + std::to_string(amount)); }
    RewardRecord addReward(Enum_LootType type, int id, std::optional<int> count) override {
        std::string call = "addReward " + std::to_string(static_cast<int>(type)) + " " + std::to_string(id);
        // A count that was not given is left out of the text, which separates "addReward 10 9001"
        // from "addReward 5 21000 1".
        if (count) {
            call += ' ';
            call += std::to_string(*count);
        }
        calls.push_back(call);
        if (type == Enum_LootType::Loot) {
            return {Enum_LootType::Item, id, 1};
        }
        // The record needs a number even when the caller gave none, so it falls back to 1.
        return {type, id, count.value_or(1)};
    }
    int getLevel() const override { return level_; }
    clsServerItemBag& itemBag() override { return bag; }

    std::vector<std::string> calls;
    // Declared after calls, so the list is constructed before the bag that refers to it.
    FakeItemBag bag{calls};

private:
    void record(const char* name, int amount, bool flag) {
        calls.push_back(std::string(name) + " " + std::to_string(amount) + (flag ? " true" : " false"));
    }

    int level_;
};

} // namespace test
