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

// A combine request: the set the request's stack id names, its fragments taken and `make`
// adding what they make to the save, the push and the answer; else the refusal, logged.
template <class Request, class Answer, class Make>
void combine(Exchange& exchange, std::vector<ItemMsg>& stacks, Enum_ItemCategory category,
             const char* answerName, ItemBagMsg* (asynInfo::*bagOf)(), Make make) {
    Request request;
    if (!exchange.decode(request)) {
        return;
    }
    const std::optional<FragmentSet> set =
        request.has_itemid() ? fullSet(stacks, request.itemid(), category) : std::nullopt;
    Answer response;
    if (!set) {
        note(std::string(answerName) + ": no full set of fragments under " +
             std::to_string(request.itemid()));
        response.set_errorid(kTipNotNow);
        exchange.answer(answerName, response);
        return;
    }
    asynInfo push;
    const int made = set->madeType;
    takeFromStack(stacks, set->stack, set->need, *(push.*bagOf)());
    make(made, push, response);
    exchange.push("asynInfo", push);
    response.set_errorid(0);
    exchange.answer(answerName, response);
}

void onHeroFragment(Exchange& exchange) {
    PlayerSave& save = exchange.state.save;
    combine<heroFragmentRequest, heroFramgentResponse>(
        exchange, save.heroChips, Enum_ItemCategory::Hero_Fragment, "heroFramgentResponse",
        &asynInfo::mutable_herofragmentinfo,
        [&save](int made, asynInfo& push, heroFramgentResponse& response) {
            creditLoot(save, {{Enum_LootType::Hero, made, 1}}, push);
            response.set_herotype(made);
        });
}

void onEquipFragment(Exchange& exchange) {
    PlayerSave& save = exchange.state.save;
    combine<equipFragmentRequest, equipFramgentResponse>(
        exchange, save.equipChips, Enum_ItemCategory::Equip_Fragment, "equipFramgentResponse",
        &asynInfo::mutable_equipfragmentinfo,
        [&save](int made, asynInfo& push, equipFramgentResponse& response) {
            creditLoot(save, {{Enum_LootType::Equipment, made, 1}}, push);
            response.set_equiptype(made);
        });
}

} // namespace

void addFragmentHandlers(HandlerTable& table) {
    table.emplace("heroFragmentRequest", Handler{true, onHeroFragment});
    table.emplace("equipFragmentRequest", Handler{true, onEquipFragment});
}

} // namespace loopback
