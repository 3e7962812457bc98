// The lead wash and the formation arrays, by the rule sheets: the wash costs and roll, the
// deity-lead thresholds and caps, the ascension price and the arrays' rock prices. Each
// request's effects go out in the record push before its answer.

#include "CH/ch_common/DeityLead.h"
#include "CH/ch_common/LeadWash.h"
#include "common/logic/config/GameData.h"
#include "common/logic/rules/Matrix.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <heroinfo.pb.h>

namespace loopback {

namespace {

constexpr int kOk = 0;
constexpr int kTipFinalForm = 29000;
constexpr int kTipBelowThreshold = 29001;
constexpr int kTipAllCapped = 29003;
constexpr int kTipItemShort = 20402;
constexpr int kTipGemShort = 100000;
constexpr int kTipGoldShort = 100002;
constexpr int kTenWashes = 10;
constexpr int kArrays = 7;

struct Forms {
    const HeroRow* current = nullptr;
    const HeroRow* next = nullptr; // nullptr at the final form
};

// Empty when the lead's type has no row in the hero table. A next form that is named but has no
// row gives next == nullptr, so callers treat that lead as being in its final form.
std::optional<Forms> formsOf(const HeroMsg& lead) {
    const HeroRow* current = g_heroConfig.find(lead.type());
    if (current == nullptr) {
        return std::nullopt;
    }
    return Forms{current, current->upgrade != 0 ? g_heroConfig.find(current->upgrade) : nullptr};
}

// Caps are looked up by the quality of the form the lead is growing towards. The final form has
// none to grow towards, so one above its own quality is used: a final form of quality 5 looks up
// quality 6.
int capQuality(const Forms& forms) {
    return forms.next != nullptr ? forms.next->quality : forms.current->quality + 1;
}

// Finds the first stack of this type. The pointer leads into save.items, so it must not be kept
// across a change to that list.
ItemMsg* itemOf(PlayerSave& save, int type) {
    const auto item =
        std::ranges::find_if(save.items, [type](const ItemMsg& held) { return held.type() == type; });
    return item == save.items.end() ? nullptr : &*item;
}

// Needs save.playerinfo to be set, which callers check first. An item the player lacks and a loot
// type not handled here both count as 0, so a cost in such a type is refused as short rather than
// waived.
std::int64_t held(PlayerSave& save, const LootTriple& loot) {
    const PlayerInfoMsg& info = *save.playerinfo;
    switch (loot.type) {
    case Enum_LootType::Gold:
        return info.gold();
    case Enum_LootType::Gem:
        return info.gem();
    case Enum_LootType::Item: {
        const ItemMsg* item = itemOf(save, loot.id);
        return item != nullptr ? item->count() : 0;
    }
    default:
        return 0;
    }
}

int shortageTip(const LootTriple& loot) {
    return loot.type == Enum_LootType::Gold  ? kTipGoldShort
           : loot.type == Enum_LootType::Gem ? kTipGemShort
                                             : kTipItemShort;
}

// Takes the loot from the save and lists the change in the push.
void charge(PlayerSave& save, const LootTriple& loot, std::int64_t count, asynInfo& push) {
    // Does no check of its own: callers compare held() with the count first, or a balance could go
    // below zero. The push carries the new total, not the difference.
    PlayerInfoMsg& info = *save.playerinfo;
    if (loot.type == Enum_LootType::Gold) {
        info.set_gold(info.gold() - count);
        push.mutable_playerinfo()->set_gold(info.gold());
    } else if (loot.type == Enum_LootType::Gem) {
        info.set_gem(info.gem() - count);
        push.mutable_playerinfo()->set_gem(info.gem());
    } else if (ItemMsg* item = itemOf(save, loot.id)) {
        // A stack used up stays in the save with count 0 and is pushed that way.
        item->set_count(static_cast<int>(item->count() - count));
        *push.mutable_iteminfo()->add_items() = *item;
    }
}

// Creates the record on first use, so a lead that was never washed reads as having gained 0 of
// each.
HpAtkDefMsg& record(std::optional<HpAtkDefMsg>& field) {
    return field ? *field : field.emplace();
}

// A record of three zeros counts as no result. saveResult relies on this, since it clears a result
// by zeroing it and not by removing it. A wash whose rolls sum to zero in all three also leaves
// nothing to decide on.
bool pending(const std::optional<HpAtkDefMsg>& result) {
    return result && (result->hp() != 0 || result->atk() != 0 || result->def() != 0);
}

template <class Answer>
void answerWith(Exchange& exchange, const char* name, int errorID) {
    Answer answer;
    answer.set_errorid(errorID);
    exchange.answer(name, answer);
}

// Checks everything and rolls before it takes anything, so each refusal leaves the player's
// balance and pending result as they were. The rolled changes are only stored in washLeadResult;
// the gains themselves move when saveResult applies them.
int wash(Exchange& exchange, const washLeadRequest& request) {
    PlayerSave& save = exchange.state.save;
    const HeroMsg* lead = lineupLead(save);
    const std::optional<Forms> forms = lead != nullptr ? formsOf(*lead) : std::nullopt;
    const std::optional<DeityLeadRow> caps =
        forms ? ch_getDeityLeadInfo(capQuality(*forms), lead->level()) : std::nullopt;
    // An undecided result blocks the next wash, which would otherwise overwrite it.
    if (!caps || !save.playerinfo || pending(save.washLeadResult)) {
        return kTipNotNow;
    }
    const HpAtkDefMsg& gains = record(save.leadClassAttribute);
    // Refuses only when all three gains are at their caps; with one still short, the wash goes
    // ahead and applied() holds the others at theirs.
    if (gains.hp() >= caps->maxHp && gains.atk() >= caps->maxAtk && gains.def() >= caps->maxDef) {
        return kTipAllCapped;
    }
    const int times = request.isten() ? kTenWashes : 1;
    const LootList costs =
        ch_getWashCost(forms->current->quality, request.isadvancedwash()).value_or(LootList{});
    for (const LootTriple& cost : costs) {
        // The product is widened before multiplying so that ten washes cannot overflow an int. A
        // cost of 300 needs 3000 held for ten.
        if (held(save, cost) < static_cast<std::int64_t>(cost.count) * times) {
            return shortageTip(cost);
        }
    }
    HpAtkDefMsg result;
    for (int i = 0; i < times; ++i) {
        // Every roll of a ten-fold wash starts from the same saved gains; earlier rolls in the
        // batch do not shift later ones. Qualities above 5 roll as 5.
        const std::optional<WashResult> roll =
            ch_getWashResultData(std::min(forms->current->quality, 5), request.isadvancedwash(), gains.hp(),
                                 gains.atk(), gains.def());
        if (!roll) {
            return kTipNotNow;
        }
        // The ten rolls are summed into a single result, so the player keeps or drops them
        // together: +4, -1 and +2 are offered as +5.
        result.set_hp(result.hp() + roll->hp);
        result.set_atk(result.atk() + roll->atk);
        result.set_def(result.def() + roll->def);
    }
    asynInfo push;
    for (const LootTriple& cost : costs) {
        charge(save, cost, static_cast<std::int64_t>(cost.count) * times, push);
    }
    save.washLeadResult = result;
    *push.mutable_playerinfo()->mutable_washleadresult() = result;
    exchange.push("asynInfo", push);
    return kOk;
}

// A gain takes what room is left under its cap; a loss stops at nothing.
double applied(double gain, double change, int cap) {
    // With a cap of 100, a gain of 95 and a change of +10 add min(10, 5) and give 100; a gain of
    // 20 and a change of -30 give max(-10, 0) = 0. A gain already over its cap comes down to it,
    // as the room left is then negative.
    return change < 0 ? std::max(gain + change, 0.0) : gain + std::min(change, cap - gain);
}

// Settles the pending result: issave adds it to the gains, otherwise it is dropped, and both ways
// clear it so that wash can run again. The caps are looked up afresh, so an ascension since the
// wash means the new form's caps apply.
int saveResult(Exchange& exchange, const saveWashLeadRequest& request) {
    PlayerSave& save = exchange.state.save;
    const HeroMsg* lead = lineupLead(save);
    const std::optional<Forms> forms = lead != nullptr ? formsOf(*lead) : std::nullopt;
    const std::optional<DeityLeadRow> caps =
        forms ? ch_getDeityLeadInfo(capQuality(*forms), lead->level()) : std::nullopt;
    if (!caps || !pending(save.washLeadResult)) {
        return kTipNotNow;
    }
    asynInfo push;
    HpAtkDefMsg& gains = record(save.leadClassAttribute);
    if (request.issave()) {
        const HpAtkDefMsg& result = *save.washLeadResult;
        gains.set_hp(applied(gains.hp(), result.hp(), caps->maxHp));
        gains.set_atk(applied(gains.atk(), result.atk(), caps->maxAtk));
        gains.set_def(applied(gains.def(), result.def(), caps->maxDef));
        *push.mutable_playerinfo()->mutable_leadclassattribute() = gains;
    }
    // Sent as zeros: an absent record would leave the client's pending result standing.
    HpAtkDefMsg& cleared = save.washLeadResult.emplace();
    cleared.set_hp(0);
    cleared.set_atk(0);
    cleared.set_def(0);
    *push.mutable_playerinfo()->mutable_washleadresult() = cleared;
    exchange.push("asynInfo", push);
    return kOk;
}

// Moves the lead to its next form once all three gains reach the thresholds for that form's
// quality at the lead's present level. The gains are only compared, not spent, and carry over to
// the new form.
int ascend(Exchange& exchange) {
    PlayerSave& save = exchange.state.save;
    HeroMsg* lead = lineupLead(save);
    const std::optional<Forms> forms = lead != nullptr ? formsOf(*lead) : std::nullopt;
    // A missing lead, hero row or player record gets the same tip as a lead with no further form.
    if (!forms || forms->next == nullptr || !save.playerinfo) {
        return kTipFinalForm;
    }
    const std::optional<DeityLeadRow> thresholds = ch_getDeityLeadInfo(forms->next->quality, lead->level());
    const HpAtkDefMsg& gains = record(save.leadClassAttribute);
    if (!thresholds || gains.hp() < thresholds->hp || gains.atk() < thresholds->atk ||
        gains.def() < thresholds->def) {
        return kTipBelowThreshold;
    }
    const std::optional<LootTriple> cost = ch_getUpdateLeadCost(forms->next->quality);
    if (!cost || held(save, *cost) < cost->count) {
        return kTipItemShort;
    }
    asynInfo push;
    charge(save, *cost, cost->count, push);
    // The hero is changed in place, keeping its level and other fields. forms points at table rows
    // and not at the hero, so it stays valid here.
    lead->set_type(forms->next->id);
    *push.mutable_heroinfo()->add_heros() = *lead;
    exchange.push("asynInfo", push);
    return kOk;
}

int raiseArray(Exchange& exchange, const updateMatrixRequest& request) {
    PlayerSave& save = exchange.state.save;
    const int id = request.matrixid();
    if (id < 1 || id > kArrays || !save.playerinfo) {
        return kTipNotNow;
    }
    // An array that was never raised has no entry in the save, so one is added at level 0 to let
    // the first raise follow the same path as later ones.
    auto array =
        std::ranges::find_if(save.heroMatrix, [id](const MatrixLevelMsg& held) { return held.id() == id; });
    if (array == save.heroMatrix.end()) {
        MatrixLevelMsg added;
        added.set_id(id);
        added.set_level(0);
        save.heroMatrix.push_back(added);
        // Adding may invalidate the iterator from the search, so it is taken again from the end.
        array = std::prev(save.heroMatrix.end());
    }
    // The price is that of the level being reached: an array at level 3 pays the cost of level 4.
    // A fractional cost is rounded up, so 12.2 takes 13 rock.
    const auto price = static_cast<std::int64_t>(std::ceil(ch_getMatrixCost(array->level() + 1)));
    PlayerInfoMsg& info = *save.playerinfo;
    if (info.rock() < price) {
        if (array->level() == 0) {
            // Takes back the level 0 entry, so a refused first raise leaves no trace in the save.
            save.heroMatrix.erase(array);
        }
        return kTipNotNow;
    }
    info.set_rock(info.rock() - price);
    array->set_level(array->level() + 1);
    asynInfo push;
    push.mutable_playerinfo()->set_rock(info.rock());
    // The push carries the whole list of arrays, not just the one raised.
    for (const MatrixLevelMsg& held : save.heroMatrix) {
        *push.mutable_playerinfo()->mutable_heromatrix()->add_items() = held;
    }
    exchange.push("asynInfo", push);
    return kOk;
}

} // namespace

// The handler runs as an argument of answerWith, so its push is sent before the answer. A request
// that does not decode gets no answer from here.
void addWashHandlers(HandlerTable& table) {
    table.insert({
        {"washLeadRequest",
         {true,
          [](Exchange& e) {
              washLeadRequest request;
              if (e.decode(request)) {
                  answerWith<washLeadResponse>(e, "washLeadResponse", wash(e, request));
              }
          }}},
        {"saveWashLeadRequest",
         {true,
          [](Exchange& e) {
              saveWashLeadRequest request;
              if (e.decode(request)) {
                  answerWith<saveWashLeadResponse>(e, "saveWashLeadResponse", saveResult(e, request));
              }
          }}},
        {"updateWashLeadRequest",
         {true,
          [](Exchange& e) {
              // Ascension works from the save alone, so the request body is not decoded.
              answerWith<updateWashLeadLeadResponse>(e, "updateWashLeadLeadResponse", ascend(e));
          }}},
        {"updateMatrixRequest",
         {true,
          [](Exchange& e) {
              updateMatrixRequest request;
              if (e.decode(request)) {
                  answerWith<updateMatrixResponse>(e, "updateMatrixResponse", raiseArray(e, request));
              }
          }}},
    });
}

} // namespace loopback
