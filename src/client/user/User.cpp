// The record's getters, page lookups and marquee queue.

#include "client/user/User.h"

#include "client/pages/PageManager.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/Log.h"

// Dereferences team without a check, so callers must first make sure it is present. Gives nullptr
// when no member is a lead hero.
const OwnedHero* clsUser::leadHero() const {
    for (const auto& [position, hero] : *team) {
        if (isLeadHero(hero->type)) {
            return hero;
        }
    }
    return nullptr;
}

// The two empty cases differ: without a team the level is 0, while a team that has no lead hero
// gives nullopt. Callers that need a number must handle the second.
std::optional<int> clsUser::getLevel() const {
    if (!team) {
        host::logLine("team == nil");
        return 0;
    }
    const OwnedHero* lead = leadHero();
    return lead != nullptr ? std::optional<int>(lead->level) : std::nullopt;
}

// Keeps the same distinction as getLevel: 0 without a team, nullopt without a lead hero.
std::optional<std::int64_t> clsUser::getExp() const {
    if (!team) {
        host::logLine("team == nil");
        return 0;
    }
    const OwnedHero* lead = leadHero();
    return lead != nullptr ? std::optional<std::int64_t>(lead->exp) : std::nullopt;
}

const OwnedHero* clsUser::getInfo() const {
    if (!team) {
        host::logLine("team == nil");
        return nullptr;
    }
    return leadHero();
}

int clsUser::getTeamNum() const {
    return team ? static_cast<int>(team->size()) : 0;
}

// Searches all heroes held, not only the team, and returns the first of the type.
const OwnedHero* clsUser::getHeroInfo(int heroType) const {
    if (!herosArray) {
        host::logLine("team == nil or heroType == nil");
        return nullptr;
    }
    for (const OwnedHero* hero : *herosArray) {
        if (hero->type == heroType) {
            return hero;
        }
    }
    return nullptr;
}

// The pointer refers to the entry inside heros, so it must not be kept after that entry is
// removed.
const OwnedHero* clsUser::heroById(std::optional<InstanceId> id) const {
    if (!id) {
        return nullptr;
    }
    const auto found = heros.find(*id);
    return found == heros.end() ? nullptr : &found->second;
}

// Searches by type, while items is keyed by the stack's own id; the first match in the map's order
// is returned.
const OwnedItem* clsUser::getItemInfo(int itemType) const {
    for (const auto& [id, stack] : items) {
        if (stack.type == itemType) {
            return &stack;
        }
    }
    return nullptr;
}

// This is the count of the one stack getItemInfo finds, not a sum over stacks, and 0 when none is
// held.
int clsUser::getItemCount(int itemType) const {
    const OwnedItem* stack = getItemInfo(itemType);
    return stack != nullptr ? stack->count : 0;
}

// A heroID of 0 marks a piece that no hero wears. The pointers are those of equipmentsArray, in
// its order.
std::vector<const OwnedEquipment*> clsUser::getEquipOutHero() const {
    std::vector<const OwnedEquipment*> unworn;
    for (const OwnedEquipment* piece : equipmentsArray) {
        if (piece->heroID == 0) {
            unworn.push_back(piece);
        }
    }
    return unworn;
}

// Uses the same rule as getEquipOutHero, over the treasures.
std::vector<const OwnedTreasure*> clsUser::getTreasuredOutHero() const {
    std::vector<const OwnedTreasure*> unworn;
    for (const OwnedTreasure* treasure : allTreasuredArray) {
        if (treasure->heroID == 0) {
            unworn.push_back(treasure);
        }
    }
    return unworn;
}

clsBasePage* clsUser::getPage(int tag) const {
    return GetPageManager().getPage(tag);
}

void clsUser::updatePage(int tag) const {
    GetPageManager().updatePage(tag);
}

void clsUser::addNotice(std::string content) {
    noticeQueue.push(std::move(content));
    // The new notice goes in before the queue is trimmed from the front, so at the cap the
    // longest-waiting notice gives way to it.
    while (noticeQueue.size() > kNoticeQueueCap) {
        noticeQueue.pop();
    }
}
