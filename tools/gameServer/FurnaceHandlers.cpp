// The pill furnace, by the shared rules: the feature gate, the grade's price, three materials
// one furnace clock apart, and the pills of the grade and kind when the last clock has run
// out. The furnace's state travels in the record push ahead of every accepted answer.

#include "CH/ch_activity/DanMake.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/FeatureGate.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <cstdint>

#include <activity.pb.h>

namespace loopback {

namespace {

constexpr int kTipGemShort = 100000;
constexpr int kTipGoldShort = 100002;
constexpr int kTipMaterialsFull = 60005;
constexpr int kTipClockRunning = 60006;

// A save without a furnace record gets an idle one here, so the callers never test for its
// absence. A refinetype of 0 is what marks the furnace idle. The reference points into the save,
// so changes through it are changes to the save.
DanMakeRecordMsg& furnaceOf(PlayerSave& save) {
    if (!save.danMakeRecord) {
        DanMakeRecordMsg& idle = save.danMakeRecord.emplace();
        idle.set_refinetype(0);
        idle.set_refinecount(0);
        idle.set_refinecd(0);
        idle.set_gaintype(0);
    }
    return *save.danMakeRecord;
}

// The furnace is copied as it stands at this call, so callers change it first. Gold, gems or loot
// already in the push stay and travel with it.
void pushFurnace(Exchange& exchange, asynInfo& push) {
    *push.mutable_playerinfo()->mutable_danmakerecord() = furnaceOf(exchange.state.save);
    exchange.push("asynInfo", push);
}

// Returns 0 or the tip to answer with. Every check comes before the first deduction, so a refused
// start costs nothing and leaves a running batch alone.
int start(Exchange& exchange, const danMakeRequest& request) {
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        return kTipNotNow;
    }
    if (const int tip = featureGateTip(save, Enum_Function::DanMake)) {
        return tip;
    }
    const int grade = request.refinetype();
    const int kind = request.gaintype();
    DanMakeRecordMsg& furnace = furnaceOf(save);
    // Both grade bounds are themselves valid grades. A refinetype other than 0 means a batch is in
    // progress, which a second start would overwrite.
    if (grade < VAR_DAN_LOW || grade > VAR_DAN_HIGH ||
        (kind != VAR_DANMAKE_GAIN_JINGYAN && kind != VAR_DANMAKE_GAIN_JINJIE) || furnace.refinetype() != 0) {
        return kTipNotNow;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    const DanMakeCost cost = ch_getDanMakeCost(grade);
    if (info.gold() < cost.gold) {
        return kTipGoldShort;
    }
    if (info.gem() < cost.gems) {
        return kTipGemShort;
    }
    info.set_gold(info.gold() - cost.gold);
    info.set_gem(info.gem() - cost.gems);
    furnace.set_refinetype(grade);
    furnace.set_refinecount(0);
    furnace.set_refinecd(0);
    furnace.set_gaintype(kind);
    asynInfo push;
    // Only the two amounts that changed are set; the furnace itself is added by pushFurnace.
    push.mutable_playerinfo()->set_gold(info.gold());
    push.mutable_playerinfo()->set_gem(info.gem());
    pushFurnace(exchange, push);
    return 0;
}

// Each material starts a furnace clock as long as the client's reminder.
int addMaterial(Exchange& exchange) {
    PlayerSave& save = exchange.state.save;
    if (const int tip = featureGateTip(save, Enum_Function::DanMake)) {
        return tip;
    }
    DanMakeRecordMsg& furnace = furnaceOf(save);
    if (furnace.refinetype() == 0) {
        return kTipNotNow;
    }
    // Fullness is tested before the clock, so once the last material is in, a further one is
    // answered as full even while its clock still runs.
    if (furnace.refinecount() >= VAR_DAN_REFINECOUNT) {
        return kTipMaterialsFull;
    }
    if (furnace.refinecd() > nowSeconds()) {
        return kTipClockRunning;
    }
    furnace.set_refinecount(furnace.refinecount() + 1);
    // The clock is stored as the second it ends, not as a remaining time. The tests refuse only
    // while that end is greater than now, so the furnace is ready in the very second it names.
    furnace.set_refinecd(nowSeconds() + VAR_DANMAKE_TIME);
    asynInfo push;
    pushFurnace(exchange, push);
    return 0;
}

// Pays out only with all materials in and the last clock over. With three needed, a count of 2 is
// refused whatever the clock says, and a count of 3 waits for the clock.
void collect(Exchange& exchange) {
    PlayerSave& save = exchange.state.save;
    danMakeCompleteResponse answer;
    DanMakeRecordMsg& furnace = furnaceOf(save);
    int error = featureGateTip(save, Enum_Function::DanMake);
    if (error == 0 && (furnace.refinetype() == 0 || furnace.refinecount() < VAR_DAN_REFINECOUNT)) {
        error = kTipNotNow;
    } else if (error == 0 && furnace.refinecd() > nowSeconds()) {
        error = kTipClockRunning;
    }
    if (error == 0) {
        // The award depends on the grade and kind in the furnace, so it is worked out before the
        // reset below clears the grade.
        const LootList pills = ch_getDanMakeAward(furnace.refinetype(), furnace.gaintype());
        asynInfo push;
        creditLoot(save, pills, push);
        for (const LootTriple& pill : pills) {
            *answer.add_awarditems() = reward(static_cast<int>(pill.type), pill.id, pill.count);
        }
        // Setting the grade to 0 makes the furnace idle, which lets the next start through and
        // stops a second collect from paying again. The kind may stay, since start overwrites it.
        furnace.set_refinetype(0);
        furnace.set_refinecount(0);
        furnace.set_refinecd(0);
        pushFurnace(exchange, push);
    }
    answer.set_errorid(error);
    exchange.answer("danMakeCompleteResponse", answer);
}

// Serves the answers that carry nothing but an error id.
template <class Answer>
void answerWith(Exchange& exchange, const char* name, int errorID) {
    Answer answer;
    answer.set_errorid(errorID);
    exchange.answer(name, answer);
}

} // namespace

// start and addMaterial run as arguments of answerWith, so they have made their push before the
// answer is built. That keeps the record ahead of the answer.
void addFurnaceHandlers(HandlerTable& table) {
    table.insert({
        {"danMakeRequest",
         {true,
          [](Exchange& e) {
              danMakeRequest request;
              if (e.decode(request)) {
                  answerWith<danMakeResponse>(e, "danMakeResponse", start(e, request));
              }
          }}},
        {"danMakeAddMaterialRequest",
         {true,
          [](Exchange& e) {
              answerWith<danMakeAddMaterialResponse>(e, "danMakeAddMaterialResponse", addMaterial(e));
          }}},
        {"danMakeCompleteRequest", {true, collect}},
    });
}

} // namespace loopback
