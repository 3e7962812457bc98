#include "CH/ch_recruit/Recruit.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <other.pb.h>

namespace loopback {

namespace {

// Tips of the client's table: the gem-shortage dialog and "所需道具不足".
constexpr int kNoGems = 100000;
constexpr int kNoToken = 20402;

enum Kind { kItem = 1, kGemOne = 2, kGemTen = 3 };

// A gem recruit counts towards the guaranteed one: the last of each cycle draws no common
// partner, and the cycle starts again.
std::optional<int> drawByGem(PlayerInfoMsg& player) {
    const int counted = player.gemrecruitcount() + 1;
    const bool sure = counted >= VAR_SURE_ADVANCED_COUNT;
    player.set_gemrecruitcount(sure ? 0 : counted);
    return ch_getRecruitByGem(sure);
}

// The price of the request, taken from the save; the error when it cannot be paid. A free
// recruit restarts its timer.
int pay(Kind kind, PlayerSave& save, std::int64_t now, asynInfo& push) {
    PlayerInfoMsg& player = *save.playerinfo;
    if (kind == kItem) {
        if (player.normalrecruitcd() <= now) {
            player.set_normalrecruitcd(now + VAR_NORMAL_FREERECRUIT_CD);
            return 0;
        }
        const auto token = std::ranges::find_if(save.items, [](const ItemMsg& item) {
            return item.type() == VAR_RECRUIT_ITEMTYPE && item.count() > 0;
        });
        if (token == save.items.end()) {
            return kNoToken;
        }
        token->set_count(token->count() - 1);
        *push.mutable_iteminfo()->add_items() = *token;
        return 0;
    }
    if (kind == kGemOne && player.gemrecruitcd() <= now) {
        player.set_gemrecruitcd(now + VAR_GEM_FREERECRUIT_CD);
        return 0;
    }
    const int price = kind == kGemOne ? VAR_RECRUIT_GEM_ONE_COST : VAR_RECRUIT_GEM_TEN_COST;
    if (player.gem() < price) {
        return kNoGems;
    }
    player.set_gem(player.gem() - price);
    return 0;
}

// Paid with a token or the free timer (type 1), gems or the free gem timer (2), or gems for
// ten (3); the record push with the price, the timers, the counter and the new partners comes
// before the answer.
void onRecruit(Exchange& exchange) {
    requestRecruit request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo || request.type() < kItem || request.type() > kGemTen) {
        note("requestRecruit: no role, or recruit type " + std::to_string(request.type()));
        return;
    }
    const auto kind = static_cast<Kind>(request.type());
    const auto now = nowSeconds();
    responseRecruit response;
    response.set_type(kind);
    asynInfo push;
    const int error = pay(kind, save, now, push);
    if (error != 0) {
        response.set_errorid(error);
        exchange.answer("responseRecruit", response);
        return;
    }
    std::vector<int> drawn;
    const int draws = kind == kGemTen ? 10 : 1;
    for (int i = 0; i < draws; ++i) {
        const std::optional<int> type = kind == kItem ? ch_getRecruitByItem() : drawByGem(*save.playerinfo);
        if (type) {
            drawn.push_back(*type);
        }
    }
    for (const int type : drawn) {
        addHero(save, type, push);
    }
    PlayerInfoMsg& pushed = *push.mutable_playerinfo();
    pushed.set_gem(save.playerinfo->gem());
    pushed.set_normalrecruitcd(save.playerinfo->normalrecruitcd());
    pushed.set_gemrecruitcd(save.playerinfo->gemrecruitcd());
    pushed.set_gemrecruitcount(save.playerinfo->gemrecruitcount());
    exchange.push("asynInfo", push);
    response.set_errorid(0);
    for (const int type : drawn) {
        response.add_herotypes(type);
    }
    exchange.answer("responseRecruit", response);
}

} // namespace

void addRecruitHandlers(HandlerTable& table) {
    table.insert({"requestRecruit", {true, onRecruit}});
}

} // namespace loopback
