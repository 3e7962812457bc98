// Exploring, by the shared rules: the counts come back on their clock, one exploration spends
// one count (a sweep every count left) and draws two awards. The record push with the counts
// left and the awards' effects goes before the answer, which carries the count before them.

#include "CH/ch_activity/Explore.h"
#include "tools/gameServer/FeatureGate.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <cstdint>

#include <activity.pb.h>

namespace loopback {

namespace {

// No count left: the client shows the page's line for it, so it is no error.
constexpr int kNoCountLeft = 22001;

void answerWith(Exchange& exchange, int errorID, int count = 0) {
    exploreResponse answer;
    answer.set_errorid(errorID);
    answer.set_explorecount(count);
    exchange.answer("exploreResponse", answer);
}

// The tip of the first closed gate: exploring by the lead's level, sweeping also by VIP.
int gateTip(const PlayerSave& save, bool isSweep) {
    if (const int tip = featureGateTip(save, Enum_Function::Explore)) {
        return tip;
    }
    return isSweep ? featureGateTip(save, Enum_Function::ExploreSweep) : 0;
}

void explore(Exchange& exchange) {
    exploreRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        note("exploreRequest: the account has no role");
        answerWith(exchange, kTipNotNow);
        return;
    }
    if (const int tip = gateTip(save, request.issweep())) {
        answerWith(exchange, tip);
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    const std::int64_t now = nowSeconds();
    settleExploreCounts(save, now);
    const ExploreCounts held{info.explorecount(), info.explorecd()};
    const int explorations = request.issweep() ? held.count : std::min(held.count, 1);
    const ExploreCounts counts = ch_spendExploreCounts(held, explorations, now);
    info.set_explorecount(counts.count);
    info.set_explorecd(counts.cd);

    exploreResponse answer;
    asynInfo push;
    const int level = lineupLead(save)->level();
    for (int n = 0; n < explorations; ++n) {
        const LootList awards = ch_drawExploreAwards(level);
        creditLoot(save, awards, push);
        for (const LootTriple& award : awards) {
            *answer.add_awarditems() = reward(static_cast<int>(award.type), award.id, award.count);
        }
    }
    pushChanges(exchange, push);
    answer.set_errorid(explorations == 0 ? kNoCountLeft : 0);
    // The count before these explorations: the page counts it down one exploration at a time.
    answer.set_explorecount(held.count);
    exchange.answer("exploreResponse", answer);
}

} // namespace

void settleExploreCounts(PlayerSave& save, std::int64_t now) {
    if (!save.playerinfo) {
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    const std::optional<int> held =
        info.has_explorecount() ? std::optional<int>(info.explorecount()) : std::nullopt;
    const ExploreCounts counts = ch_settleExploreCounts(held, info.explorecd(), now);
    info.set_explorecount(counts.count);
    info.set_explorecd(counts.cd);
}

void addExploreHandlers(HandlerTable& table) {
    table.insert({
        {"exploreRequest",
         {true, explore,
          [](Exchange& e) {
              answerWith(e, kTipNotNow);
          }}},
    });
}

} // namespace loopback
