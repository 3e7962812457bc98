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
    // The expel or trial kind the battle was started as (0: a campaign battle).
    int battleType = 0;
};

// The catch-the-treasure game the server started for the session, whose catch it takes next:
// the objects of each kind it held.
struct CrazyDropGame {
    int gems = 0;
    int gold = 0;
    int bombs = 0;
    int chests = 0;
};

// The rob targets the server last listed for the session, which its next rob must name.
struct RobOffer {
    int fragmentType = 0;
    std::vector<int> keepers;
    std::vector<std::int64_t> players;
};

// The requests a session has handled, by sequence number, each with its name and the answer it
// got, so that a copy (a resend under the same number) is answered again and not applied
// twice. Bounded in count and bytes: past either, the number used longest ago (handled or
// answered again) is forgotten first; an answer too big to keep alone keeps its number and name.
class HandledRequests {
public:
    static constexpr std::size_t kMaxRequests = 256;
    static constexpr std::size_t kMaxAnswerBytes = 512 * 1024;

    struct Entry {
        std::string name;
        std::vector<std::string> answer; // encoded frames; empty when too big to keep
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    // The entry of that number, now the last used; nullptr when none is kept.
    const Entry* use(std::uint32_t sequence);
    void remember(std::uint32_t sequence, std::string name, std::vector<std::string> answer);

    std::size_t size() const { return entries_.size(); }
    std::size_t answerBytes() const { return bytes_; }

private:
    void forgetOldest();

    std::map<std::uint32_t, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
};

struct Session {
    std::string token; // empty until the login
    // The other account it logged in to (ServerState::accounts); empty: the main account.
    std::string account;
    std::optional<StartedBattle> battle;
    // The expel battle and the trial battle started, each checked by its own message.
    std::optional<StartedBattle> expelBattle;
    std::optional<StartedBattle> trialBattle;
    std::optional<CrazyDropGame> crazyDrop;
    std::optional<RobOffer> robOffer;
    // The voice clip this session is uploading (none: no upload begun).
    std::optional<std::string> voiceUpload;
    // How often each "buyStaminaRequest" was applied, by its sequence number: a copy of a
    // request is never applied again, so every count is 1.
    std::map<std::uint32_t, int> staminaPurchases;
    HandledRequests handled;
    // The process clock when a connection last carried the session; a token whose session no
    // connection holds expires after GameServer's kTokenIdle.
    double lastActive = 0;

    bool loggedIn() const { return !token.empty(); }
};

} // namespace loopback
