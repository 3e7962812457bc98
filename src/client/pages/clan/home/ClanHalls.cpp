/*
 * Keeps one maker for each hall, so the clan home can open halls without knowing their classes.
 * The first maker registered for a hall stays.
 */
#include "client/pages/clan/home/ClanHalls.h"

#include "client/pages/BasePage.h"
#include "client/utils/Console.h"

#include <map>

namespace {

std::map<ClanHall, ClanHallMaker>& makers() {
    // Created on first use, so a maker can be registered however early the call comes.
    static std::map<ClanHall, ClanHallMaker> registered;
    return registered;
}

} // namespace

void registerClanHall(ClanHall hall, ClanHallMaker maker) {
    if (!maker) {
        echoError("registerClanHall: an empty maker for hall " + std::to_string(static_cast<int>(hall)));
        return;
    }
    if (!makers().emplace(hall, std::move(maker)).second) {
        echoError("registerClanHall: hall " + std::to_string(static_cast<int>(hall)) +
                  " has a maker already");
    }
}

std::shared_ptr<clsBasePage> makeClanHall(ClanHall hall) {
    const auto found = makers().find(hall);
    // The maker runs on each call; keeping the hall it returns is up to the caller.
    return found == makers().end() ? nullptr : found->second();
}
