#pragma once

// One login session of the loopback server: it begins with a connection, gets its token at
// login, and moves to the new connection of a resume.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace loopback {

// The campaign battle the server started for the session, whose claim it checks next.
struct StartedBattle {
    int checkpoint = 0;
    std::int64_t seed = 0;
};

struct Session {
    // How many handled requests are remembered for dropping their copies.
    static constexpr std::size_t kRememberedRequests = 1024;

    std::string token; // empty until the login
    std::optional<StartedBattle> battle;
    // How often each "buyStaminaRequest" was applied, by its sequence number: a copy of a
    // request is never applied again, so every count is 1.
    std::map<std::uint32_t, int> staminaPurchases;
    // The frames each handled request was answered with, by sequence number.
    std::map<std::uint32_t, std::vector<std::string>> answered;

    bool loggedIn() const { return !token.empty(); }
    void remember(std::uint32_t sequence, std::vector<std::string> frames) {
        answered[sequence] = std::move(frames);
        if (answered.size() > kRememberedRequests) {
            answered.erase(answered.begin());
        }
    }
};

} // namespace loopback
