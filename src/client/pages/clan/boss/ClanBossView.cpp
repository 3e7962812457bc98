/*
 * Turns numbers of the clan record into the values and texts the hall draws. The functions keep no
 * state and take what they need as arguments.
 */
#include "client/pages/clan/boss/ClanBossView.h"

#include "CH/ch_faction/FactionBoss.h"
#include "client/utils/AtlasSigns.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <playerinfo.pb.h>

std::optional<double> clanBossShare(const FactionBossHpMsg* entry) {
    if (entry == nullptr) {
        return std::nullopt;
    }
    double hp = 0;
    double maxHp = 0;
    // A boss can consist of several enemies: 50 of 100 and 0 of 100 add up to a share of 25.
    for (const FactionBossNpcMsg& npc : entry->npcinfo()) {
        hp += npc.hp();
        maxHp += npc.maxhp();
    }
    if (!(maxHp > 0)) {
        return std::nullopt;
    }
    return std::clamp(hp / maxHp * 100, 0.0, 100.0);
}

std::string clanBossShareText(std::optional<double> share) {
    if (!share) {
        return {};
    }
    char text[32];
    // Rounded for display only: a share of 0.04 reads 0.0 although the boss still stands.
    std::snprintf(text, sizeof text, "%0.1f", *share);
    return atlasNumber(text) + atlasSign(AtlasSign::Percent);
}

int clanBossAttacksLeft(int attacksMade) {
    return std::max(0, VAR_ATTACK_FACTION_BOSS_COUNT - attacksMade);
}

std::optional<int> clanBossAttackPrice(int attacksMade) {
    if (attacksMade < VAR_ATTACK_FACTION_BOSS_COUNT) {
        return std::nullopt;
    }
    // Paid attacks are counted from 0, so the first one after the free ones looks up index 0.
    return ch_getBuyAtkFactionBossCost(attacksMade - VAR_ATTACK_FACTION_BOSS_COUNT);
}

std::int64_t clanBossResetLeft(std::int64_t createBossTime, std::int64_t now) {
    return std::max<std::int64_t>(0, createBossTime + VAR_FACTION_BOSS_RESET_TIME - now);
}

std::string clanBossClockText(std::int64_t seconds) {
    char text[32];
    // Hours aren't wrapped into days: 90061 seconds give 25:01:01.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string_view clanBossLevelName(int difficulty) {
    constexpr std::array<std::string_view, 6> kNames = {"简单", "普通", "困难", "噩梦", "地狱", "究极"};
    if (difficulty < 1 || difficulty > static_cast<int>(kNames.size())) {
        return {};
    }
    return kNames[static_cast<std::size_t>(difficulty - 1)];
}
