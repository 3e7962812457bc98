// The weapon forge, by the shared rules: a forge (silver, once a day) or a quench (ingots,
// twice a day), each taking one forging material (item 5203) and adding its progress; at the
// finishing progress the player takes a weapon drawn from the twelve, at level 1, and the
// progress starts again.

#include "CH/ch_activity/WeaponMake.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/FeatureGate.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <activity.pb.h>

namespace loopback {

namespace {

constexpr int kMaterial = 5203;
constexpr int kTipNoMaterial = 60000;
constexpr int kTipNotFinished = 60001;
constexpr int kTipNoForgeLeft = 60007;
constexpr int kTipNoQuenchLeft = 60008;
constexpr int kTipGemShort = 100000;
constexpr int kTipGoldShort = 100002;

// Returns 0 when the forge may be used. The player record is checked first because the callers
// dereference it as soon as they see 0.
int gateTip(const PlayerSave& save) {
    if (!save.playerinfo) {
        note("weapon forge: the account has no role");
        return kTipNotNow;
    }
    return featureGateTip(save, Enum_Function::WeaponMake);
}

// Skips stacks with count 0, which may stay in the list after other charges. The pointer is good
// only until save.items changes.
ItemMsg* materialOf(PlayerSave& save) {
    const auto stack = std::ranges::find_if(
        save.items, [](const ItemMsg& item) { return item.type() == kMaterial && item.count() > 0; });
    return stack != save.items.end() ? &*stack : nullptr;
}

// Returns the first reason to refuse, or 0 to go ahead, and changes nothing. On 0 the caller may
// rely on the player record, a known kind, a stack of material and enough money all being there.
// The order decides which tip a player sees when several apply: the day's limit comes before the
// material, and the material before the price.
int refusal(PlayerSave& save, int kind) {
    if (const int tip = gateTip(save)) {
        return tip;
    }
    if (kind != VAR_DUANZAO && kind != VAR_CUILIAN) {
        note("weaponMakeRequest: costType " + std::to_string(kind) + " is neither a forge nor a quench");
        return kTipNotNow;
    }
    const PlayerInfoMsg& info = *save.playerinfo;
    // A finished weapon must be taken first; further progress would be lost, since taking it sets
    // the progress to 0.
    if (info.weaponschedule() >= ch_getWeaponSchedule()) {
        note("weaponMakeRequest: the weapon is finished and not taken");
        return kTipNotNow;
    }
    const WeaponTimes times = ch_getWeaponTimes();
    const WeaponPrice price = ch_getWeaponUseGoldAndGem();
    if (kind == VAR_DUANZAO && info.forgetimes() >= times.forges) {
        return kTipNoForgeLeft;
    }
    if (kind == VAR_CUILIAN && info.quenchtimes() >= times.quenches) {
        return kTipNoQuenchLeft;
    }
    if (materialOf(save) == nullptr) {
        return kTipNoMaterial;
    }
    if (kind == VAR_DUANZAO && info.gold() < price.forgeGold) {
        return kTipGoldShort;
    }
    return kind == VAR_CUILIAN && info.gem() < price.quenchGem ? kTipGemShort : 0;
}

// Spends and advances only after refusal has returned 0, and answers in both cases, with the push
// going first. A request that does not decode gets no answer.
void onWeaponMake(Exchange& exchange) {
    weaponMakeRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    weaponMakeResponse response;
    const int kind = request.costtype();
    const int tip = refusal(save, kind);
    response.set_errorid(tip);
    if (tip == 0) {
        PlayerInfoMsg& info = *save.playerinfo;
        const WeaponPrice price = ch_getWeaponUseGoldAndGem();
        // refusal let through only the two kinds, so the else branch is the quench.
        if (kind == VAR_DUANZAO) {
            info.set_gold(info.gold() - price.forgeGold);
            info.set_forgetimes(info.forgetimes() + 1);
        } else {
            info.set_gem(info.gem() - price.quenchGem);
            info.set_quenchtimes(info.quenchtimes() + 1);
        }
        // A kind with no progress value adds 0, though the price and the material are still taken.
        info.set_weaponschedule(info.weaponschedule() + ch_getAddSchedule(kind).value_or(0));
        asynInfo push;
        if (ItemMsg* material = materialOf(save)) {
            material->set_count(material->count() - 1);
            // A stack that still holds something is sent with its new count; one that is used up
            // is sent as a deletion by its id.
            if (material->count() > 0) {
                *push.mutable_iteminfo()->add_items() = *material;
            } else {
                // The id has to be read before the erase below, which leaves material pointing at
                // a removed or moved element.
                push.mutable_iteminfo()->add_delete_(material->id());
                std::erase_if(save.items, [](const ItemMsg& item) { return item.count() <= 0; });
            }
        }
        pushChanges(exchange, push);
    }
    exchange.answer("weaponMakeResponse", response);
}

// Hands over the weapon once the progress has reached the finishing mark. The forge's gate applies
// here too, so a finished weapon cannot be taken while that gate refuses.
void onWeaponMakeComplete(Exchange& exchange) {
    weaponMakeCompleteRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    weaponMakeCompleteResponse response;
    int tip = gateTip(save);
    if (tip == 0 && save.playerinfo->weaponschedule() < ch_getWeaponSchedule()) {
        tip = kTipNotFinished;
    }
    response.set_errorid(tip);
    if (tip == 0) {
        // Drawn once and kept, so the weapon credited to the save and the one named in the answer
        // are the same.
        const int weapon = ch_getWeaponMake();
        asynInfo push;
        creditLoot(save, {{Enum_LootType::Equipment, weapon, 1}}, push);
        // Set to 0 rather than lowered by the finishing mark, so any excess is dropped: with a
        // mark of 100, a progress of 105 also restarts from 0. It comes before pushChanges so that
        // the save is complete by then.
        save.playerinfo->set_weaponschedule(0);
        pushChanges(exchange, push);
        response.set_weapontype(weapon);
    }
    exchange.answer("weaponMakeCompleteResponse", response);
}

// Builds a handler that answers kTipNotNow without reading the request or touching the save. The
// returned function keeps only the pointer to the name, so the name must outlive it, as a string
// literal does.
template <class Answer>
std::function<void(Exchange&)> refuseWith(const char* name) {
    return [name](Exchange& exchange) {
        Answer answer;
        answer.set_errorid(kTipNotNow);
        exchange.answer(name, answer);
    };
}

} // namespace

void addWeaponMakeHandlers(HandlerTable& table) {
    table.insert({
        {"weaponMakeRequest", {true, onWeaponMake, refuseWith<weaponMakeResponse>("weaponMakeResponse")}},
        {"weaponMakeCompleteRequest",
         {true, onWeaponMakeComplete, refuseWith<weaponMakeCompleteResponse>("weaponMakeCompleteResponse")}},
    });
}

} // namespace loopback
