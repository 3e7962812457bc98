#pragma once

// The loopback server's answers, one table by message name. A handler reads the request,
// changes the server's state and lists what goes back; the server sends it (unless silent)
// and keeps it for a copy of the request.

#include "platform/host/net/FrameCodec.h"
#include "tools/gameServer/SaveFile.h"
#include "tools/gameServer/Session.h"

#include <filesystem>
#include <functional>
#include <google/protobuf/message.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace loopback {

// What every session shares: the one player and where it is saved.
// The gift codes the server takes, each with its rewards; a code is taken once.
using GiftCodes = std::map<std::string, std::vector<RewardMsg>, std::less<>>;

// A few codes for playing by hand: "XIAN2026" gives 10000 silver and 100 ingots (loot types
// Gold 2 and Gem 3), "LINGSHI8" 500 soul jade (Soul 1).
GiftCodes defaultGiftCodes();

struct ServerState {
    PlayerSave save;
    std::optional<std::filesystem::path> savePath;
    std::int64_t nextBattleSeed = 1;
    // The names accounts are bound to; a bind adds its name.
    std::set<std::string, std::less<>> accountNames;
    GiftCodes giftCodes;
    // Answers to the server's own heartbeats received.
    int heartbeatAnswers = 0;
    // The gear requests received, one line each in order ("msgEquip 31,32 -> 12").
    std::vector<std::string> gearRequests;
    // The voice clip being uploaded, and the clips uploaded by id (digits).
    std::string voiceUpload;
    std::map<std::string, std::string, std::less<>> voiceClips;
};

class Exchange {
public:
    Exchange(ServerState& shared, Session& own, const host::Frame& received)
        : state(shared), session(own), request(received) {}

    // Under the request's sequence number.
    void answer(std::string_view name, const google::protobuf::Message& body);
    // Under 0, as pushes go.
    void push(std::string_view name, const google::protobuf::Message& body);
    // The request's body as its message; false, with a log line, when it does not decode.
    bool decode(google::protobuf::Message& body) const;

    ServerState& state;
    Session& session;
    const host::Frame& request;
    std::vector<std::string> frames; // what goes back, encoded
};

struct Handler {
    bool needsLogin = true;
    std::function<void(Exchange&)> handle;
};

using HandlerTable = std::map<std::string, Handler, std::less<>>;

// Every answer the server gives, by message name.
const HandlerTable& handlers();

// Each feature's answers, added to the table in their own file (<Feature>Handlers.cpp).
void addPartnerHandlers(HandlerTable& table);
void addChatHandlers(HandlerTable& table);
void addRecruitHandlers(HandlerTable& table);
void addRefineHandlers(HandlerTable& table);
void addTrainingHandlers(HandlerTable& table);
void addAlbumHandlers(HandlerTable& table);
void addWashHandlers(HandlerTable& table);
void addAwardHandlers(HandlerTable& table);
void addTaskHandlers(HandlerTable& table);
void addRankHandlers(HandlerTable& table);

// Shared by the answers: a log line of the server's, the whole record push (with the
// "loadPlayerinfofinished" that ends it), the save written when the server has a path for it,
// one reward entry.
void note(const std::string& line);
void pushRecord(Exchange& exchange);
void keepSave(Exchange& exchange);
RewardMsg reward(int type, int value, std::int64_t count);

// A token nobody can guess.
std::string newSessionToken();

} // namespace loopback
