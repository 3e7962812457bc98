// The bank, by the shared rules: an exchange while the VIP level's uses of the day last, at the
// price of the next use, its silver multiplied by the critical roll.

#include "CH/ch_activity/Bank.h"
#include "tools/gameServer/FeatureGate.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <activity.pb.h>

namespace loopback {

namespace {

constexpr int kTipUsedUp = 30000;
constexpr int kTipGemShort = 100000;
// No critical bonus of the player's raises the roll here.
constexpr double kCriticalBonus = 0;

int refusal(const PlayerSave& save) {
    if (!save.playerinfo) {
        note("bankRequest: the account has no role");
        return kTipNotNow;
    }
    const PlayerInfoMsg& info = *save.playerinfo;
    if (const int tip = featureGateTip(save, Enum_Function::Bank)) {
        return tip;
    }
    if (info.bankcount() >= ch_getBankCount(info.vip())) {
        return kTipUsedUp;
    }
    return info.gem() < ch_bankCostGemAndGainGold(info.bankcount()).gems ? kTipGemShort : 0;
}

void onBank(Exchange& exchange) {
    bankRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    bankResponse response;
    const int tip = refusal(exchange.state.save);
    response.set_errorid(tip);
    if (tip == 0) {
        PlayerInfoMsg& info = *exchange.state.save.playerinfo;
        const int gems = ch_bankCostGemAndGainGold(info.bankcount()).gems;
        const BankCriticalGold gold = ch_getBankCriticalGold(kCriticalBonus, info.bankcount());
        info.set_gem(info.gem() - gems);
        info.set_gold(info.gold() + gold.gold);
        info.set_bankcount(info.bankcount() + 1);
        response.set_gold(gold.gold);
        response.set_criticalnum(gold.multiplier);
        asynInfo push;
        pushChanges(exchange, push);
    }
    exchange.answer("bankResponse", response);
}

} // namespace

void addBankHandlers(HandlerTable& table) {
    table.insert({"bankRequest", {true, onBank, [](Exchange& exchange) {
                                      bankResponse response;
                                      response.set_errorid(kTipNotNow);
                                      exchange.answer("bankResponse", response);
                                  }}});
}

} // namespace loopback
