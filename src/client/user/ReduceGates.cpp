/*
 * Both public gates run one template over a table of values, so stamina and vigour differ only in
 * record fields, potions, prices, tips and message names. The checks go in a fixed order: enough
 * held, a held potion, the purchase limit, then the paid offer. Passing the first returns true;
 * the other branches show a tip and return false. A confirmed purchase continues later in a
 * coroutine, which sends the request and runs the caller's action when the answer reports success.
 */
#include "client/user/ReduceGates.h"

#include "CH/ch_price/PurchaseLimits.h"
#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "client/utils/tips/ShowTips.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <item.pb.h>
#include <other.pb.h>

namespace {

struct Potion {
    int item;
    TipId offer;
};

// What tells the two gates apart.
struct GateValues {
    std::optional<int> PlayerScalars::*amount;
    std::optional<int> PlayerScalars::*bought;
    std::array<Potion, 2> potions; // offered in this order
    int (*maxCount)(int vip);
    int (*cost)(int boughtSoFar);
    TipId limitTip;
    TipId offerTip;
    std::string request;
    std::string response;
};

const GateValues kStamina{&PlayerScalars::stamina,
                          &PlayerScalars::buyStaminaCount,
                          {{{5102, 21025}, {5101, 21026}}},
                          &ch_getBuyStaminaMaxCount,
                          &ch_getBuyStaminaCost,
                          21023,
                          21021,
                          "buyStaminaRequest",
                          "buyStaminaResponse"};
const GateValues kVigour{&PlayerScalars::vigour,
                         &PlayerScalars::buyVigourCount,
                         {{{5108, 21027}, {5107, 21028}}},
                         &ch_getBuyVigourMaxCount,
                         &ch_getBuyVigourCost,
                         21030,
                         21031,
                         "buyVigourRequest",
                         "buyVigourResponse"};

// A null message or one of another type gives -1, so neither can pass for success, which is error
// 0.
template <class Answer>
int errorOf(const google::protobuf::Message* message) {
    const auto* answer = dynamic_cast<const Answer*>(message);
    return answer != nullptr ? answer->errorid() : -1;
}

// The purchase goes out first; the action follows only a successful answer (the handler of
// the answer shows a refusal's tip).
template <class Request, class Answer>
void buyThenAct(const GateValues& gate, const GateAction& action) {
    auto sent = std::make_shared<bool>(false);
    auto answer = std::make_shared<clsCoroutine>(
        [request = gate.request, action, sent](clsCoroutine&, const google::protobuf::Message* message) {
            // The body is entered once to send and again with the answer. The flag telling the two
            // apart is shared, so it outlives buyThenAct and stays one state for all copies of the
            // lambda.
            if (!*sent) {
                *sent = true;
                sendMsg(request, Request{});
                return CoStep::wait();
            }
            if (errorOf<Answer>(message) == 0) {
                action();
            }
            return CoStep::end();
        });
    g_eventResponse.add(gate.response, answer, kAwaitSeconds);
}

template <class Request, class Answer>
bool checkReduce(const GateValues& gate, int need, GateAction action) {
    if ((g_User.*gate.amount).value_or(0) >= need) {
        return true;
    }
    // The first potion held ends the search, so the purchase is offered only to a player who holds
    // neither.
    for (const Potion& potion : gate.potions) {
        if (const OwnedItem* held = g_User.getItemInfo(potion.item)) {
            msgUseItem use;
            use.set_id(held->id);
            showTips(
                potion.offer, [use] { sendMsg("msgUseItem", use, "msgUseItemResponse"); }, [] {});
            return false;
        }
    }
    const int bought = (g_User.*gate.bought).value_or(0);
    // With a limit of 3 and 2 bought, the offer is made as purchase 3, priced from the 2 earlier
    // ones; with 3 bought only the limit tip appears.
    if (bought >= gate.maxCount(g_User.vip.value_or(0))) {
        showTips(gate.limitTip);
        return false;
    }
    const int price = gate.cost(bought);
    showTips(
        {gate.offerTip, bought + 1, price},
        [&gate, price, action = std::move(action)] {
            // Gems are compared on confirming, since the amount can change while the offer is
            // open; the price stays the one shown. The gate can be captured by reference because
            // both tables live as long as the program.
            if (g_User.gem.value_or(0) < price) {
                showTips(kTipGemShortage);
                return;
            }
            buyThenAct<Request, Answer>(gate, action);
        },
        [] {});
    return false;
}

} // namespace

bool checkReduceStamina(int need, GateAction action) {
    return checkReduce<buyStaminaRequest, buyStaminaResponse>(kStamina, need, std::move(action));
}

bool checkReduceVigour(int need, GateAction action) {
    return checkReduce<buyVigourRequest, buyVigourResponse>(kVigour, need, std::move(action));
}
