// Combining fragments: a full set of a partner's fragments becomes the partner on the bench, a
// full set of a piece's fragments the piece, unworn at level 1.

#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <item.pb.h>

namespace loopback {

namespace {

// A stack that holds a whole set: where it is, what it makes and how many the set takes.
struct FragmentSet {
    std::vector<ItemMsg>::iterator stack;
    int madeType = 0;
    int need = 0;
};

// How many fragments the made thing of that category takes; 0 when it has no row or takes none.
int setSize(Enum_ItemCategory category, int made) {
    if (category == Enum_ItemCategory::Hero_Fragment) {
        const HeroRow* hero = g_heroConfig.find(made);
        return hero != nullptr ? hero->fragmentCount : 0;
    }
    const EquipmentRow* piece = g_equipDataConfig.find(made);
    return piece != nullptr ? piece->fragmentCount : 0;
}

// The stack of that id when it is of the category and holds a whole set.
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
    const int need = setSize(category, made);
    if (need <= 0 || stack->count() < need) {
        return std::nullopt;
    }
    return FragmentSet{stack, made, need};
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

// Reads the request's stack id; the set it names, or the refusal answered and logged.
template <class Request, class Answer>
std::optional<FragmentSet> requestedSet(Exchange& exchange, std::vector<ItemMsg>& stacks,
                                        Enum_ItemCategory category, const char* answerName) {
    Request request;
    if (!exchange.decode(request)) {
        return std::nullopt;
    }
    std::optional<FragmentSet> set =
        request.has_itemid() ? fullSet(stacks, request.itemid(), category) : std::nullopt;
    if (!set) {
        note(std::string(answerName) + ": no full set of fragments under " +
             std::to_string(request.itemid()));
        Answer refused;
        refused.set_errorid(kTipNotNow);
        exchange.answer(answerName, refused);
    }
    return set;
}

void onHeroFragment(Exchange& exchange) {
    PlayerSave& save = exchange.state.save;
    const std::optional<FragmentSet> set = requestedSet<heroFragmentRequest, heroFramgentResponse>(
        exchange, save.heroChips, Enum_ItemCategory::Hero_Fragment, "heroFramgentResponse");
    if (!set) {
        return;
    }
    asynInfo push;
    const int made = set->madeType;
    consume(save.heroChips, *set, *push.mutable_herofragmentinfo());
    HeroMsg hero;
    hero.set_id(nextId(save.heroes));
    hero.set_type(made);
    hero.set_postion(0);
    hero.set_level(1);
    *push.mutable_heroinfo()->add_heros() = save.heroes.emplace_back(hero);
    exchange.push("asynInfo", push);
    heroFramgentResponse response;
    response.set_errorid(0);
    response.set_herotype(made);
    exchange.answer("heroFramgentResponse", response);
}

void onEquipFragment(Exchange& exchange) {
    PlayerSave& save = exchange.state.save;
    const std::optional<FragmentSet> set = requestedSet<equipFragmentRequest, equipFramgentResponse>(
        exchange, save.equipChips, Enum_ItemCategory::Equip_Fragment, "equipFramgentResponse");
    if (!set) {
        return;
    }
    asynInfo push;
    const int made = set->madeType;
    consume(save.equipChips, *set, *push.mutable_equipfragmentinfo());
    EquipMsg piece;
    piece.set_id(nextId(save.equipments));
    piece.set_type(made);
    piece.set_lev(1);
    piece.set_heroid(0);
    *push.mutable_equipinfo()->add_items() = save.equipments.emplace_back(piece);
    exchange.push("asynInfo", push);
    equipFramgentResponse response;
    response.set_errorid(0);
    response.set_equiptype(made);
    exchange.answer("equipFramgentResponse", response);
}

} // namespace

void addFragmentHandlers(HandlerTable& table) {
    table.emplace("heroFragmentRequest", Handler{true, onHeroFragment});
    table.emplace("equipFragmentRequest", Handler{true, onEquipFragment});
}

} // namespace loopback
