#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PeerInput.h"

#include <array>
#include <string>
#include <vector>

#include <heroinfo.pb.h>

namespace loopback {

namespace {

// The partners named take their positions, every other partner of the team goes to the
// bench; the moved partners come back in the record push before the answer, as the real
// server sends them. An id the save does not hold is passed over.
void onHeroFormation(Exchange& exchange) {
    heroFormationRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    const std::array<std::pair<bool, std::int64_t>, 6> members = {{
        {request.has_heromember1(), request.heromember1()},
        {request.has_heromember2(), request.heromember2()},
        {request.has_heromember3(), request.heromember3()},
        {request.has_heromember4(), request.heromember4()},
        {request.has_heromember5(), request.heromember5()},
        {request.has_heromember6(), request.heromember6()},
    }};
    std::vector<std::int64_t> named;
    for (const auto& [given, id] : members) {
        if (given && id != 0) {
            named.push_back(id);
        }
    }
    heroFormationResponse response;
    if (const std::optional<std::int64_t> twice = firstRepeated(named)) {
        note("heroFormationRequest: refused, partner " + std::to_string(*twice) + " named at two positions");
        response.set_errorid(kTipNotNow);
        exchange.answer("heroFormationResponse", response);
        return;
    }
    asynInfo moved;
    for (HeroMsg& hero : exchange.state.save.heroes) {
        int position = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].first && members[i].second == hero.id()) {
                position = static_cast<int>(i) + 1;
            }
        }
        if (hero.postion() != position) {
            hero.set_postion(position);
            *moved.mutable_heroinfo()->add_heros() = hero;
        }
    }
    if (moved.has_heroinfo()) {
        exchange.push("asynInfo", moved);
    }
    response.set_errorid(0);
    exchange.answer("heroFormationResponse", response);
}

} // namespace

void addPartnerHandlers(HandlerTable& table) {
    table.insert({
        {"heroFormationRequest", {true, onHeroFormation}},
    });
}

} // namespace loopback
