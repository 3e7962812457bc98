// The expel battles and the two trials: each start is checked against the save (the day, the
// tries, the clock, the stamina) and counted, the session keeps the battle, and its check
// message is held against the server's own run of it. Each change goes out in the record push
// before its answer.

#include "CH/ch_activity/ExpelPixiu.h"
#include "CH/ch_activity/Trials.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PvDBattle.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/CheckAnswer.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <activity.pb.h>
#include <battle.pb.h>

namespace loopback {

namespace {

// Tips of the client's table: the tries used up, the clock running, the battle closed today,
// stamina short.
constexpr int kTipExpelTriesUsed = 60010;
constexpr int kTipCoolingDown = 22003;
constexpr int kTipClosedToday = 60015;
// The trials have a used-up tip of their own, and refuseTrial sends it as the answer's msgid, not
// as an error id.
constexpr int kTipTrialTriesUsed = 20003;
constexpr int kTipStaminaShort = 23000;
// The wait between two tries of one expel battle.
constexpr std::int64_t kExpelCooldownSeconds = std::int64_t{VAR_EXPEL_CD} * 60;
// Silver of a won trial, per difficulty (easy 1, normal 2, hard 3).
constexpr int kTrialGold = 300;

// The game's weekday of the server's local date, Monday 1 to Sunday 7.
int gameWeekday(std::int64_t now) {
    // tm_wday counts Sunday as 0 and Monday to Saturday as 1 to 6, so only Sunday has to be moved,
    // to 7.
    const int sinceSunday = host::localTime(static_cast<double>(now)).tm_wday;
    return sinceSunday == 0 ? 7 : sinceSunday;
}

// One expel battle as onExpel needs it. The member pointers name the record's fields for its tries
// and its clock, so one handler serves both battles; each getter and setter pair must belong to
// the same field, or a try would be counted on the wrong battle.
struct ExpelKind {
    int checkpoint;
    int battleType;
    int (PlayerInfoMsg::*used)() const;
    void (PlayerInfoMsg::*setUsed)(std::int32_t);
    // The time in seconds from which the next try is allowed, not the time of the last one.
    std::int64_t (PlayerInfoMsg::*clock)() const;
    void (PlayerInfoMsg::*setClock)(std::int64_t);
    // Takes gameWeekday's numbering, 1 to 7, not that of tm_wday.
    bool (*openOn)(int weekday);
};

const ExpelKind kExpelKinds[] = {
    {1001, VAR_EXPEL_DAN, &PlayerInfoMsg::expeldancount, &PlayerInfoMsg::set_expeldancount,
     &PlayerInfoMsg::expeldancd, &PlayerInfoMsg::set_expeldancd,
     [](int day) {
         // Days 1, 3, 5 and 7: Monday, Wednesday, Friday and Sunday.
         return day % 2 == 1;
     }},
    {1002, VAR_EXPEL_QUN, &PlayerInfoMsg::expelquncount, &PlayerInfoMsg::set_expelquncount,
     &PlayerInfoMsg::expelquncd, &PlayerInfoMsg::set_expelquncd,
     [](int day) {
         // Days 2, 4 and 6, and Sunday as well, so on Sunday both battles are open.
         return day % 2 == 0 || day == 7;
     }},
};

// Both numbers must come from the same row: checkpoint 1001 with any type but VAR_EXPEL_DAN gives
// null, which onExpel refuses.
const ExpelKind* expelKind(int checkpoint, int battleType) {
    for (const ExpelKind& kind : kExpelKinds) {
        if (kind.checkpoint == checkpoint && kind.battleType == battleType) {
            return &kind;
        }
    }
    return nullptr;
}

// One trial: its three checkpoints are numbered in a row from firstCheckpoint, easiest first, and
// share one count of tries and one stamina price.
struct TrialKind {
    Enum_expBattleType type;
    int firstCheckpoint;
    int stamina;
    // A function and not a number, so the limit is asked for anew at each start.
    int (*tries)();
    int (PlayerInfoMsg::*used)() const;
    void (PlayerInfoMsg::*setUsed)(std::int32_t);
};

// The checkpoint ranges are 2000 to 2002 and 2010 to 2012. They must not overlap with the same
// type, as trialKind takes the first match.
const TrialKind kTrialKinds[] = {
    {Enum_expBattleType::TreasureExp, 2000, VAR_GAIN_TREASURE_EXP_STAMINA, ch_getTreasureExpTimes,
     &PlayerInfoMsg::gaintreasureexpcount, &PlayerInfoMsg::set_gaintreasureexpcount},
    {Enum_expBattleType::ExpDan, 2010, VAR_GAIN_EXP_DAN_STAMINA, ch_getExpDanTimes,
     &PlayerInfoMsg::gainexpdancount, &PlayerInfoMsg::set_gainexpdancount},
};

// The trial of that kind whose three checkpoints hold this one.
const TrialKind* trialKind(int checkpoint, int battleType) {
    for (const TrialKind& kind : kTrialKinds) {
        // With firstCheckpoint 2000, checkpoint 2002 still fits and 2003 does not.
        if (static_cast<int>(kind.type) == battleType && checkpoint >= kind.firstCheckpoint &&
            checkpoint < kind.firstCheckpoint + 3) {
            return &kind;
        }
    }
    return nullptr;
}

// Called before anything in the save or the session has changed; it also answers a request that
// cannot be decoded.
void refuseExpel(Exchange& exchange, int tip, const std::string& why) {
    note("ExpelRequest: " + why);
    ExpelResponse response;
    response.set_errorid(tip);
    exchange.answer("ExpelResponse", response);
}

// Every check comes before the first change, so a refused start costs no try and leaves an earlier
// battle in the session.
void onExpel(Exchange& exchange) {
    ExpelRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    const ExpelKind* kind = expelKind(request.checkpointid(), request.battletype());
    // The checkpoint's row is looked up here too, since onExpelCheck needs it to build the battle
    // after the try is already spent.
    if (!save.playerinfo || kind == nullptr || g_checkpointConfig.find(kind->checkpoint) == nullptr) {
        refuseExpel(exchange, kTipNotNow,
                    "no expel battle " + std::to_string(request.checkpointid()) + " of kind " +
                        std::to_string(request.battletype()));
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    const std::int64_t now = nowSeconds();
    // The order of the checks decides which tip the player sees: on a closed day that one wins,
    // even with no try left.
    if (!kind->openOn(gameWeekday(now))) {
        refuseExpel(exchange, kTipClosedToday, "closed today");
        return;
    }
    if ((info.*kind->used)() >= VAR_EXPEL_COUNT) {
        refuseExpel(exchange, kTipExpelTriesUsed, "no try left");
        return;
    }
    // A clock equal to now has run out, so the try is allowed in that very second.
    if ((info.*kind->clock)() > now) {
        refuseExpel(exchange, kTipCoolingDown, "the clock runs");
        return;
    }
    (info.*kind->setUsed)((info.*kind->used)() + 1);
    (info.*kind->setClock)(now + kExpelCooldownSeconds);
    // The seed goes both to the client and into the session, so that the server's run can repeat
    // the client's battle. The counter moves on with each start.
    const StartedBattle battle{kind->checkpoint, exchange.state.nextBattleSeed++, kind->battleType};
    // A new start replaces a battle that was never checked; the try spent on that one is not given
    // back.
    exchange.session.expelBattle = battle;
    asynInfo push;
    pushChanges(exchange, push);
    ExpelResponse response;
    response.set_errorid(0);
    response.set_checkpointid(battle.checkpoint);
    response.set_randomseed(battle.seed);
    response.set_battletype(battle.battleType);
    exchange.answer("ExpelResponse", response);
}

// The damage of the server's own run earns the silver; a claim that fails the check earns none.
void onExpelCheck(Exchange& exchange) {
    ExpelCheck request;
    if (!exchange.decode(request)) {
        return;
    }
    ExpelCheckResponse response;
    // Taking the battle out of the session before anything is judged makes each start good for one
    // check only. A second check, even after a refused one, finds no battle and earns nothing.
    const std::optional<StartedBattle> started = std::exchange(exchange.session.expelBattle, std::nullopt);
    PlayerSave& save = exchange.state.save;
    const CheckpointRow* row = started ? g_checkpointConfig.find(started->checkpoint) : nullptr;
    if (row == nullptr || !save.playerinfo) {
        note("ExpelCheck: no expel battle was started");
        response.set_errorid(kCheckRefused);
        exchange.answer("ExpelCheckResponse", response);
        return;
    }
    try {
        clsPvDBattle battle;
        battle.setBattleType(started->battleType);
        // The run uses the started battle's own seed and checkpoint, not numbers from the check
        // message, while the player's side is built from the save as it stands now.
        battle.S_init(battlePlayerOf(save), static_cast<double>(started->seed), *row);
        const CheckOutcome outcome = battle.S_Check(claimOf(request));
        // Leaving here skips the silver and the push; the try counted at the start stays spent.
        if (!outcome.passed()) {
            note("ExpelCheck: the claim does not hold: " + outcome.reason);
            response.set_errorid(checkErrorId(outcome));
            exchange.answer("ExpelCheckResponse", response);
            return;
        }
        // The silver is worked out from the unrounded damage; rounding down happens only for the
        // numbers shown in the answer.
        const double harm = battle.getHeroTotalDamage();
        const std::int64_t gold = ch_getExpelPixiuGold(harm);
        save.playerinfo->set_gold(save.playerinfo->gold() + gold);
        response.set_errorid(kCheckPassed);
        response.set_gold(gold);
        response.set_harm(static_cast<std::int64_t>(std::floor(harm)));
        for (const HeroDamage& each : battle.getHeroDamage()) {
            HeroHarmMsg& entry = *response.add_heroharm();
            entry.set_herotype(each.heroType);
            // Each partner's share is rounded down by itself, so shares of 10.6 and 10.6 go out as
            // 10 and 10, though their sum of 21.2 would round to 21.
            entry.set_harm(static_cast<std::int64_t>(std::floor(each.harm)));
        }
        asynInfo push;
        pushChanges(exchange, push);
    } catch (const BattleSetupError& error) {
        // Building and checking the battle come before the silver is credited, so a failure there
        // leaves the save as it was.
        note("ExpelCheck: the battle cannot be built: " + std::string(error.what()));
        response.set_errorid(kCheckRefused);
    }
    exchange.answer("ExpelCheckResponse", response);
}

// The checkpoint is sent back with the tip; a request that could not be decoded has none to give
// and passes 0.
void refuseTrial(Exchange& exchange, int checkpoint, int tip, const std::string& why) {
    note("expBattleRequest: " + why);
    battleResponse response;
    response.set_msgid(tip);
    response.set_checkpoint(checkpoint);
    exchange.answer("battleResponse", response);
}

// A try and its stamina are taken at the start.
void onTrial(Exchange& exchange) {
    expBattleRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    // The trial is found by type and range together, so a checkpoint of one trial sent with the
    // other's type is refused.
    const TrialKind* kind = trialKind(request.checkpoint(), request.battletype());
    if (!save.playerinfo || kind == nullptr || g_checkpointConfig.find(request.checkpoint()) == nullptr) {
        refuseTrial(exchange, request.checkpoint(), kTipNotNow,
                    "no trial " + std::to_string(request.checkpoint()) + " of kind " +
                        std::to_string(request.battletype()));
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    if ((info.*kind->used)() >= kind->tries()) {
        refuseTrial(exchange, request.checkpoint(), kTipTrialTriesUsed, "no try left");
        return;
    }
    // Stamina equal to the price is enough and leaves 0; the check keeps the subtraction below
    // from going negative.
    if (info.stamina() < kind->stamina) {
        refuseTrial(exchange, request.checkpoint(), kTipStaminaShort, "too little stamina");
        return;
    }
    info.set_stamina(info.stamina() - kind->stamina);
    (info.*kind->setUsed)((info.*kind->used)() + 1);
    // The requested checkpoint is kept, not the trial's first one, because the reward depends on
    // which of the three was fought.
    const StartedBattle battle{request.checkpoint(), exchange.state.nextBattleSeed++, request.battletype()};
    exchange.session.trialBattle = battle;
    asynInfo push;
    pushChanges(exchange, push);
    battleResponse response;
    response.set_checkpoint(battle.checkpoint);
    response.set_randomseed(battle.seed);
    response.set_battletype(battle.battleType);
    exchange.answer("battleResponse", response);
}

// A checked win gives the checkpoint's item drops and silver by its difficulty.
void onTrialCheck(Exchange& exchange) {
    expBattleCheck request;
    if (!exchange.decode(request)) {
        return;
    }
    battleCheckResponse response;
    // As with the expel battle, the check uses up the start whatever comes of it.
    const std::optional<StartedBattle> started = std::exchange(exchange.session.trialBattle, std::nullopt);
    PlayerSave& save = exchange.state.save;
    const CheckpointRow* row = started ? g_checkpointConfig.find(started->checkpoint) : nullptr;
    // The trial is looked up again because the session keeps only numbers, and the silver needs
    // its firstCheckpoint.
    const TrialKind* kind = started ? trialKind(started->checkpoint, started->battleType) : nullptr;
    if (row == nullptr || kind == nullptr || !save.playerinfo) {
        note("expBattleCheck: no trial battle was started");
        response.set_errorid(kCheckRefused);
        exchange.answer("battleCheckResponse", response);
        return;
    }
    try {
        clsPvEBattle battle;
        battle.setType(started->battleType);
        battle.S_init(battlePlayerOf(save), static_cast<double>(started->seed), *row);
        const CheckOutcome outcome = battle.S_Check(claimOf(request));
        setCheckOutcome(response, outcome);
        // A claim can hold and still be a lost battle; that one gets its outcome in the answer but
        // no loot, and no push is sent.
        if (outcome.passed() && outcome.result == static_cast<int>(Enum_Result::Win)) {
            // Checkpoint 2011 is the second of its trial: 300 * (2011 - 2010 + 1) gives 600. The
            // easy one gives 300 and the hard one 900.
            const int gold = kTrialGold * (started->checkpoint - kind->firstCheckpoint + 1);
            LootList loot{{Enum_LootType::Gold, 0, gold}};
            // Only the item entries of the preview are given, one of each; entries of other types
            // are passed over.
            for (const LootPreview& drop : row->loots_preview) {
                if (drop.type == Enum_LootType::Item) {
                    loot.push_back({drop.type, drop.id, 1});
                    *response.add_loots() = reward(static_cast<int>(drop.type), drop.id, 1);
                }
            }
            // The silver has its own field in the answer, so it is credited through the loot list
            // but not repeated among the loots.
            response.set_gold(gold);
            response.set_stars(1);
            asynInfo push;
            // The crediting notes its effects in the push, so it must come before the push is
            // sent.
            creditLoot(save, loot, push);
            pushChanges(exchange, push);
        }
    } catch (const BattleSetupError& error) {
        note("expBattleCheck: the battle cannot be built: " + std::string(error.what()));
        response.set_errorid(kCheckRefused);
    }
    exchange.answer("battleCheckResponse", response);
}

} // namespace

// The two starts carry a second function that answers a bad request with a tip; the two checks are
// registered without one.
void addExpelHandlers(HandlerTable& table) {
    table.insert({
        {"ExpelRequest",
         {true, onExpel,
          [](Exchange& e) {
              refuseExpel(e, kTipNotNow, "a bad request");
          }}},
        {"ExpelCheck", {true, onExpelCheck}},
        {"expBattleRequest",
         {true, onTrial,
          [](Exchange& e) {
              refuseTrial(e, 0, kTipNotNow, "a bad request");
          }}},
        {"expBattleCheck", {true, onTrialCheck}},
    });
}

} // namespace loopback
