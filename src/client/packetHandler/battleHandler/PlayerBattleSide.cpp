/*
 * Copies what a battle needs from the player record into a BattlePlayer value. Absent optional
 * fields become level 0 or empty collections, and null heroes, gear and treasures are skipped.
 */
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"

#include "client/user/User.h"

BattlePlayer battlePlayerOf(const clsUser& user) {
    BattlePlayer player;
    if (user.team) {
        // Each entry carries its own position, so gaps survive: heroes at 1 and 3 with a null at 2
        // give two entries, still at 1 and 3.
        for (const auto& [position, hero] : *user.team) {
            if (hero != nullptr) {
                player.team.push_back(LineupEntry{static_cast<int>(hero->id), hero->type, position,
                                                  static_cast<double>(hero->level)});
            }
        }
    }
    player.level = user.getLevel().value_or(0);
    player.herocollection = user.herocollection.value_or(HeroCollection{});
    player.leadClassAttribute = user.leadClassAttribute.value_or(LeadClassAttribute{});
    player.heroMatrix = user.heroMatrix.value_or(std::vector<HeroMatrixLevel>{});
    for (const auto& [heroId, slots] : user.equipedList) {
        for (const auto& [slot, piece] : slots) {
            if (piece != nullptr) {
                // The hero's list is created by its first piece, so a hero with only null slots
                // gets none.
                player.equipedList[static_cast<int>(heroId)].push_back(EquipEntry{piece->type, piece->lev});
            }
        }
    }
    for (const auto& [heroId, categories] : user.treasuredList) {
        for (const auto& [category, treasure] : categories) {
            if (treasure != nullptr) {
                player.treasuredList[static_cast<int>(heroId)].push_back(
                    TreasureEntry{treasure->type, treasure->level});
            }
        }
    }
    player.checkpointRecords = user.checkpointRecords.value_or(CheckpointRecords{});
    return player;
}
