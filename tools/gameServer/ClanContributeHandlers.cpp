// The clan's donations and daily chests, by the shared rules: one donation a day in one of three
// kinds at its price, its contribution going to the donor's merit and total, the clan's day and
// its construction (a full construction raises the clan a level); each donation recorded and
// pushed to the members as a rich-content line; a chest paid once the clan's day has reached its
// share of the goal, the first at half of it, the second at all of it. A new day (UTC) starts
// the clan's contribution, the chests and the donor's donations again.

#include "CH/ch_faction/FactionCosts.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/Clans.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include <faction.pb.h>

namespace loopback {

namespace {

constexpr std::int64_t kDaySeconds = 86400;
constexpr int kNoGems = 100000;
constexpr int kNoGold = 100002;
constexpr int kChests = 2;

// The clan's day starts again: its contribution of the day, its chests and the player's
// donations of the day.
void startDay(Clan& clan, PlayerInfoMsg& player, std::int64_t now) {
    const std::int64_t today = now / kDaySeconds;
    if (clan.contributionDay == today) {
        return;
    }
    clan.contributionDay = today;
    clan.info.mutable_factiondata()->set_todaycontribution(0);
    clan.chestClaims.clear();
    player.set_donatecount(0);
    player.set_donateawardgaincount(0);
}

// The line the ticker shows: the donor as a player link (the name goes in as JSON text, so it
// can neither end the document nor start markup), then what was given.
std::string donationLine(const PlayerInfoMsg& donor, Enum_donateType kind, int gain) {
    const DonateCost cost = ch_getDonateCost(kind);
    const std::string given =
        cost.gold > 0 ? std::to_string(cost.gold) + "银两" : std::to_string(cost.gems) + "元宝";
    nlohmann::json line;
    line["s"] =
        nlohmann::json::array({{{"t", "playerdata"}, {"id", donor.playerid()}, {"name", donor.name()}},
                               {{"t", "text"},
                                {"s", "捐献了" + given + "，仙派贡献+" + std::to_string(gain)},
                                {"c", "FFFFFFFF"},
                                {"f_s", 22}}});
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void recordDonation(Exchange& exchange, Clan& clan, ClanDonation donation) {
    clan.donations.insert(clan.donations.begin(), donation);
    if (clan.donations.size() > kClanDonationsKept) {
        clan.donations.resize(kClanDonationsKept);
    }
    contributionRecordResponse record;
    record.set_time(donation.time);
    record.set_content(donation.content);
    exchange.push("contributionRecordResponse", record);
}

// The construction the donation brings: each full target raises the clan a level.
void build(FactionDataMsg& data, int gain) {
    int points = data.contribution() + gain;
    for (int cost = ch_getUpdateFactionCost(data.level()); cost > 0 && points >= cost;
         cost = ch_getUpdateFactionCost(data.level())) {
        points -= cost;
        data.set_level(data.level() + 1);
    }
    data.set_contribution(points);
}

int donateRefusal(const PlayerInfoMsg& player, Enum_donateType kind) {
    const DonateCost cost = ch_getDonateCost(kind);
    if (ch_getContributionGain(kind) <= 0 || player.donatecount() >= VAR_DONATE_MAX_COUNT) {
        return kTipNotNow;
    }
    if (player.gold() < cost.gold) {
        return kNoGold;
    }
    return player.gem() < cost.gems ? kNoGems : 0;
}

void onDonate(Exchange& exchange) {
    donateRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    Clan* clan = ownClan(save, "donateRequest");
    if (clan == nullptr) {
        answerTip<donateResponse>(exchange, "donateResponse");
        return;
    }
    PlayerInfoMsg& player = *save.playerinfo;
    const std::int64_t now = nowSeconds();
    startDay(*clan, player, now);
    const auto kind = static_cast<Enum_donateType>(request.donatetype());
    if (const int tip = donateRefusal(player, kind); tip != 0) {
        note("donateRequest: donation " + std::to_string(request.donatetype()) + " refused with " +
             std::to_string(tip));
        answerTip<donateResponse>(exchange, "donateResponse", tip);
        return;
    }
    const DonateCost cost = ch_getDonateCost(kind);
    const int gain = ch_getContributionGain(kind);
    player.set_gold(player.gold() - cost.gold);
    player.set_gem(player.gem() - cost.gems);
    player.set_donatecount(player.donatecount() + 1);
    player.set_contribution(player.contribution() + gain);
    player.set_totalcontribution(player.totalcontribution() + gain);
    if (FactionMemberMsg* member = findMember(*clan, player.playerid())) {
        member->set_totalcontribution(member->totalcontribution() + gain);
    }
    FactionDataMsg& data = *clan->info.mutable_factiondata();
    data.set_todaycontribution(data.todaycontribution() + gain);
    build(data, gain);
    recordDonation(exchange, *clan, {now, player.playerid(), donationLine(player, kind, gain)});
    pushClanState(exchange, clanAudience(*clan));
    answerTip<donateResponse>(exchange, "donateResponse", 0);
}

// The chest after those claimed, once the clan's day has reached its share of the goal.
int chestRefusal(const Clan& clan, int claimed) {
    if (claimed >= kChests) {
        return kTipNotNow;
    }
    const int goal = claimed == 0 ? VAR_TODAYCONTRIBUTION_MAX / 2 : VAR_TODAYCONTRIBUTION_MAX;
    return clan.info.factiondata().todaycontribution() >= goal ? 0 : kTipNotNow;
}

void onDonateReward(Exchange& exchange) {
    donateRewardRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    Clan* clan = ownClan(save, "donateRewardRequest");
    if (clan == nullptr) {
        answerTip<donateRewardResponse>(exchange, "donateRewardResponse");
        return;
    }
    PlayerInfoMsg& player = *save.playerinfo;
    startDay(*clan, player, nowSeconds());
    int& claimed = clan->chestClaims[player.playerid()];
    if (const int tip = chestRefusal(*clan, claimed); tip != 0) {
        note("donateRewardRequest: chest " + std::to_string(claimed + 1) + " refused");
        answerTip<donateRewardResponse>(exchange, "donateRewardResponse", tip);
        return;
    }
    ++claimed;
    player.set_donateawardgaincount(claimed);
    asynInfo push;
    creditLoot(save, ch_getDonateAward(claimed), push);
    pushChanges(exchange, push);
    answerTip<donateRewardResponse>(exchange, "donateRewardResponse", 0);
}

} // namespace

void addClanContributeHandlers(HandlerTable& table) {
    table.insert({"donateRequest", {true, onDonate, [](Exchange& exchange) {
                                        answerTip<donateResponse>(exchange, "donateResponse");
                                    }}});
    table.insert({"donateRewardRequest", {true, onDonateReward, [](Exchange& exchange) {
                                              answerTip<donateRewardResponse>(exchange,
                                                                              "donateRewardResponse");
                                          }}});
}

} // namespace loopback
