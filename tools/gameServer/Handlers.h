#pragma once

// The loopback server's answers, one table by message name. A handler reads the request,
// changes the server's state and lists what goes back; the server sends it (unless silent)
// and keeps it for a copy of the request.

#include "platform/host/net/FrameCodec.h"
#include "tools/gameServer/SaveFile.h"
#include "tools/gameServer/SaveKeeper.h"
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

// The gift codes the server takes, each with its rewards; a code is taken once.
using GiftCodes = std::map<std::string, std::vector<RewardMsg>, std::less<>>;

// A few codes for playing by hand: "XIAN2026" gives 10000 silver and 100 ingots (loot types
// Gold 2 and Gem 3), "LINGSHI8" 500 soul jade (Soul 1).
GiftCodes defaultGiftCodes();

// The tip of a text the client's rules refuse ("这..这里面有我不认识的字符啊"): not UTF-8, a
// forbidden word, a name too long.
constexpr int kTipBadText = 1030;
// The tip of an operation refused ("暂时无法进行该操作").
constexpr int kTipNotNow = 100007;

// What every session shares: the one player and where it is saved.
struct ServerState {
    // The save of the account in play: the main account's, or, while a session of another
    // account is handled, that account's (AccountInPlay), with the clans always the main save's.
    PlayerSave save;
    // The other accounts by user name, each on a save of its own, kept in memory.
    std::map<std::string, PlayerSave, std::less<>> accounts;
    // Every change of the save reaches its file through here (GameServer, after each answer).
    SaveKeeper keeper;
    std::int64_t nextBattleSeed = 1;
    // The names accounts are bound to; a bind adds its name.
    std::set<std::string, std::less<>> accountNames;
    GiftCodes giftCodes;
    // Answers to the server's own heartbeats received.
    int heartbeatAnswers = 0;
    // The gear requests received, one line each in order ("msgEquip 31,32 -> 12").
    std::vector<std::string> gearRequests;
    // The clips uploaded by id (digits, counting from 1001), the oldest dropped past the cap.
    std::map<std::string, std::string, std::less<>> voiceClips;
    int clipsKept = 0; // clips uploaded so far; the next takes 1001 + this
};

class Exchange {
public:
    Exchange(ServerState& shared, Session& own, const host::Frame& received)
        : state(shared), session(own), request(received) {}

    // Under the request's sequence number.
    void answer(std::string_view name, const google::protobuf::Message& body);
    // Under 0, as pushes go.
    void push(std::string_view name, const google::protobuf::Message& body);
    // The request's body as its message, checked by the shared rules (requestProblem: texts
    // in UTF-8, no id named twice); false, with a log line and the handler's refusal, when it
    // does not decode or fails them.
    bool decode(google::protobuf::Message& body);
    // The handler's refusal of a bad request: its answer with its error code (none: not answered).
    void refuse();

    ServerState& state;
    Session& session;
    const host::Frame& request;
    std::vector<std::string> frames; // what goes back, encoded
    std::function<void(Exchange&)> refusal;
};

struct Handler {
    bool needsLogin = true;
    std::function<void(Exchange&)> handle;
    // The answer to a request whose body does not decode or breaks the shared rules, carrying
    // the answer's error code; none: such a request is logged and not answered.
    std::function<void(Exchange&)> refuse = {};
};

using HandlerTable = std::map<std::string, Handler, std::less<>>;

// While it lives, the session's account is the one in play (none: the main account stays).
class AccountInPlay {
public:
    AccountInPlay(ServerState& state, const Session& session);
    ~AccountInPlay();
    AccountInPlay(const AccountInPlay&) = delete;
    AccountInPlay& operator=(const AccountInPlay&) = delete;

private:
    ServerState& state_;
    PlayerSave* parked_ = nullptr; // the main save while another account plays
};

// Every answer the server gives, by message name.
const HandlerTable& handlers();

// Each feature's answers, added to the table in their own file (<Feature>Handlers.cpp).
void addPartnerHandlers(HandlerTable& table);
void addEquipHandlers(HandlerTable& table);
void addChatHandlers(HandlerTable& table);
void addRecruitHandlers(HandlerTable& table);
void addRefineHandlers(HandlerTable& table);
void addTrainingHandlers(HandlerTable& table);
void addAlbumHandlers(HandlerTable& table);
void addWashHandlers(HandlerTable& table);
void addAwardHandlers(HandlerTable& table);
void addTaskHandlers(HandlerTable& table);
void addRankHandlers(HandlerTable& table);
void addActivityGameHandlers(HandlerTable& table);
void addFurnaceHandlers(HandlerTable& table);
void addCampaignHandlers(HandlerTable& table);
void addShopHandlers(HandlerTable& table);
void addFragmentHandlers(HandlerTable& table);
void addForgeHandlers(HandlerTable& table);
void addCornucopiaHandlers(HandlerTable& table);
void addBankHandlers(HandlerTable& table);
void addWeaponMakeHandlers(HandlerTable& table);
void addExploreHandlers(HandlerTable& table);
void addTurntableHandlers(HandlerTable& table);
void addLootHandlers(HandlerTable& table);
void addRobHandlers(HandlerTable& table);
void addArenaHandlers(HandlerTable& table);
void addGatherSourHandlers(HandlerTable& table);
void addExpelHandlers(HandlerTable& table);
void addFloorHandlers(HandlerTable& table);
void addMineHandlers(HandlerTable& table);
void addBossBattleHandlers(HandlerTable& table);
void addClanEntryHandlers(HandlerTable& table);
void addClanContributeHandlers(HandlerTable& table);
void addClanMemberHandlers(HandlerTable& table);
void addClanBossHandlers(HandlerTable& table);

// Shared by the answers: a log line of the server's (rate-limited per peer while the server
// handles a peer's frame; peer texts in it go through `escaped`), the whole record push (with
// the "loadPlayerinfofinished" that ends it), the tip push "messageResponse", one reward entry.
void note(const std::string& line);
// An answer `Answer` under `name` carrying only its tip (0: success).
template <class Answer>
void answerTip(Exchange& exchange, std::string_view name, int tip = kTipNotNow) {
    Answer answer;
    answer.set_errorid(tip);
    exchange.answer(name, answer);
}
// The same after a log line of the answer's name and why.
template <class Answer>
void refuse(Exchange& exchange, std::string_view name, int tip, const std::string& why) {
    note(std::string(name) + ": " + why);
    answerTip<Answer>(exchange, name, tip);
}
// The calendar clock in whole seconds, as the save's times and the answers hold it.
std::int64_t nowSeconds();
void pushRecord(Exchange& exchange);
// A change's push: the changes in `push` with the player's scalars and records, as "asynInfo".
void pushChanges(Exchange& exchange, asynInfo& push);
// Starts a new day of the purchase record and rolls the mystery and soul shops when their
// time has come (ShopHandlers.cpp); the whole record push runs it first.
void updateShops(PlayerSave& save, std::int64_t now);
// Starts a week's cornucopia event when the save has none or its last ended a week ago
// (CornucopiaHandlers.cpp); the whole record push runs it too.
void updateCornucopia(PlayerSave& save, std::int64_t now);
// Brings back the explore counts the clock has restored (ExploreHandlers.cpp); the whole record
// push runs it first too.
void settleExploreCounts(PlayerSave& save, std::int64_t now);
// Starts the mine's first period once the mine is open, accounts the intervals run, brings back
// raids and draws the raid list again when its clock has run out (MineHandlers.cpp); the whole
// record push and every change's push run it too.
void settleMine(PlayerSave& save, std::int64_t now);
void pushTip(Exchange& exchange, int tip);
RewardMsg reward(int type, int value, std::int64_t count);

// Where `note` writes; the server points it at the peer it handles (nullptr: the log).
class NoteSink {
public:
    virtual ~NoteSink() = default;
    virtual void write(const std::string& line) = 0;
};
void setNoteSink(NoteSink* sink);

// A token nobody can guess.
std::string newSessionToken();

} // namespace loopback
