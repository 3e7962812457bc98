#include "CH/ch_collectionReward/CollectionReward.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <optional>
#include <set>
#include <string>

#include <other.pb.h>

namespace loopback {

namespace {

// Refusals: every tier claimed, and too few partners collected for the tier on offer.
constexpr int kEveryTierClaimed = 40000;
constexpr int kTooFewCollected = 60001;

// The tier on offer is claimed once the collection holds enough partners: its prize and the
// next tier index come in the push before the answer.
void onCollectionReward(Exchange& exchange) {
    PlayerSave& save = exchange.state.save;
    collectionRewardResponse response;
    if (!save.playerinfo) {
        note("collectionRewardRequest: the account has no role");
        return;
    }
    PlayerInfoMsg& player = *save.playerinfo;
    const std::optional<RewardTier> tier = ch_getNextCollectionReward(player.collectionreward());
    const std::set<int> collected(player.herocollection().begin(), player.herocollection().end());
    if (!tier) {
        response.set_errorid(kEveryTierClaimed);
    } else if (static_cast<int>(collected.size()) < tier->threshold) {
        response.set_errorid(kTooFewCollected);
    } else {
        asynInfo push;
        creditLoot(save, tier->prize, push);
        player.set_collectionreward(player.collectionreward() + 1);
        *push.mutable_playerinfo() = player;
        exchange.push("asynInfo", push);
        response.set_errorid(0);
    }
    exchange.answer("collectionRewardResponse", response);
}

} // namespace

void addAlbumHandlers(HandlerTable& table) {
    table.insert({"collectionRewardRequest", {true, onCollectionReward}});
}

} // namespace loopback
