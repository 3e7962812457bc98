// Combining fragments: a full set of a partner's fragments becomes the partner on the bench.

#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <string>

#include <item.pb.h>

namespace loopback {

namespace {

// The stack of that id in the list, its row of the item table, and the made thing's type and
// the count it takes; nothing when the stack, its row or the made thing's row is missing or
// the stack holds too few.
struct FragmentSet {
    std::vector<ItemMsg>::iterator stack;
    int madeType = 0;
    int need = 0;
};

std::optional<FragmentSet> fullSet(std::vector<ItemMsg>& stacks, std::int64_t id,
                                   Enum_ItemCategory category) {
    const auto stack = std::ranges::find_if(stacks, [id](const ItemMsg& owned) { return owned.id() == id; });
    if (stack == stacks.end()) {
        return std::nullopt;
    }
    const ItemRow* item = g_itemDataConfig.find(stack->type());
    if (item == nullptr || static_cast<Enum_ItemCategory>(item->category) != category) {
        return std::nullopt;
    }
    const int made = static_cast<int>(item->value);
    const HeroRow* hero = g_heroConfig.find(made);
    if (hero == nullptr || hero->fragmentCount <= 0 || stack->count() < hero->fragmentCount) {
        return std::nullopt;
    }
    return FragmentSet{stack, made, hero->fragmentCount};
}

// The set's fragments are taken from the stack; an emptied stack leaves the list.
void consume(std::vector<ItemMsg>& stacks, const FragmentSet& set, ItemBagMsg& bag) {
    set.stack->set_count(set.stack->count() - set.need);
    if (set.stack->count() > 0) {
        *bag.add_items() = *set.stack;
    } else {
        bag.add_delete_(set.stack->id());
        stacks.erase(set.stack);
    }
}

void onHeroFragment(Exchange& exchange) {
    heroFragmentRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    heroFramgentResponse response;
    const std::optional<FragmentSet> set =
        request.has_itemid() ? fullSet(save.heroChips, request.itemid(), Enum_ItemCategory::Hero_Fragment)
                             : std::nullopt;
    if (!set) {
        note("heroFragmentRequest: no full set of partner fragments under " +
             std::to_string(request.itemid()));
        response.set_errorid(kTipNotNow);
        exchange.answer("heroFramgentResponse", response);
        return;
    }
    asynInfo push;
    const int made = set->madeType;
    consume(save.heroChips, *set, *push.mutable_herofragmentinfo());
    HeroMsg& hero = save.heroes.emplace_back();
    hero.set_id(nextId(save.heroes));
    hero.set_type(made);
    hero.set_postion(0);
    hero.set_level(1);
    *push.mutable_heroinfo()->add_heros() = hero;
    exchange.push("asynInfo", push);
    response.set_errorid(0);
    response.set_herotype(made);
    exchange.answer("heroFramgentResponse", response);
}

} // namespace

void addFragmentHandlers(HandlerTable& table) {
    table.emplace("heroFragmentRequest", Handler{true, onHeroFragment});
}

} // namespace loopback
