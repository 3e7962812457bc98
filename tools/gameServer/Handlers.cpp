/*
 * Answers the basic requests (login, role creation, name binding, heartbeats, item use, gift
 * codes) and gives the other features' handlers their shared tools. A request is looked up by name
 * in the table `handlers` builds; its handler decodes through the Exchange, changes the shared
 * ServerState and appends encoded frames to the Exchange in the order they are to go out. Where a
 * request changes the player, the save is changed first and the record push is built from it
 * afterwards, so the push shows the new values. AccountInPlay decides whose save that is, by
 * swapping another account's save into the state for as long as it lives. Log lines go through
 * `note` to one process-wide sink.
 */
#include "tools/gameServer/Handlers.h"

#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"
#include "tools/gameServer/ClanBosses.h"
#include "tools/gameServer/Clans.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PeerInput.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include <heartbeat.pb.h>
#include <heroinfo.pb.h>
#include <item.pb.h>
#include <login.pb.h>
#include <other.pb.h>
#include <treasure.pb.h>

namespace loopback {

namespace {

// The tips of the bind refusals: an empty name, a name bound already.
constexpr int kBindEmptyName = 1040;
constexpr int kBindNameTaken = 1018;
// The refusal of a gift code it does not take (unknown or taken already).
constexpr int kGiftCodeRefused = 200000;

void onLogin(Exchange& exchange) {
    loginRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    // A session that is logged in already keeps its token, so a second login on it is answered
    // with the same one.
    if (!exchange.session.loggedIn()) {
        exchange.session.token = newSessionToken();
    }
    loginResponse response;
    response.set_result(0);
    if (request.has_username()) {
        response.set_username(request.username());
    }
    response.set_hasplayer(exchange.state.save.playerinfo.has_value());
    response.set_servertime(nowSeconds());
    response.set_sessiontoken(exchange.session.token);
    exchange.answer("loginResponse", response);
    // The record follows the login answer. Without a role there is nothing to push: `hasplayer` is
    // false, and the record goes out once onCreatePlayer has made the role.
    if (exchange.state.save.playerinfo) {
        pushRecord(exchange);
    }
}

// The ids new roles take count from here, below the other players' (20001 on).
constexpr std::int64_t kFirstRoleID = 10001;

// A new role's id: the first from kFirstRoleID that no player this server knows has, so the
// clans, boards and reports that tell players apart by id never mix two roles.
std::int64_t unusedPlayerID(const ServerState& state) {
    // Both the save in play and the other accounts' are searched. While AccountInPlay has swapped
    // one in, the main save sits in that account's slot, so it is still covered. With 10001 and
    // 10002 taken and 10003 free, the result is 10003.
    std::set<std::int64_t> taken;
    const auto collect = [&taken](const PlayerSave& save) {
        if (save.playerinfo) {
            taken.insert(save.playerinfo->playerid());
        }
        for (const OtherPlayer& other : otherPlayers(save)) {
            taken.insert(other.playerID);
        }
    };
    collect(state.save);
    for (const auto& [name, account] : state.accounts) {
        collect(account);
    }
    std::int64_t id = kFirstRoleID;
    while (taken.contains(id)) {
        ++id;
    }
    return id;
}

// Every refusal leaves the save without a new role, so the client can ask again with another name.
// A second creation on an account with a role is only logged, which keeps the existing role from
// being overwritten.
void onCreatePlayer(Exchange& exchange) {
    createPlayerRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (save.playerinfo) {
        note("createPlayerRequest: the account has a role already");
        return;
    }
    if (!isAcceptableName(request.playername())) {
        note("createPlayerRequest: the name " + escaped(request.playername()) + " is refused");
        pushTip(exchange, kTipBadText);
        return;
    }
    const std::int64_t playerID = unusedPlayerID(exchange.state);
    // The assignment replaces the whole save, so the id is found before it and set on the new role
    // after it, ahead of the record push that carries it.
    save = newRole(request.playername(), request.role());
    save.playerinfo->set_playerid(playerID);
    exchange.answer("createPlayerResponse", createPlayerResponse{});
    pushRecord(exchange);
}

// Binds the session's guest to a new name; the password is not kept, since logins accept any.
void onComplete(Exchange& exchange) {
    // The names are shared by all sessions and compared byte for byte, so two that differ only in
    // case count as different. A refusal carries just its error code; success reserves the name
    // and echoes the name and password back.
    completeRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    completeResponse response;
    std::set<std::string, std::less<>>& names = exchange.state.accountNames;
    if (request.username().empty()) {
        response.set_errorid(kBindEmptyName);
    } else if (names.contains(request.username())) {
        response.set_errorid(kBindNameTaken);
    } else {
        names.insert(request.username());
        response.set_errorid(0);
        response.set_username(request.username());
        response.set_password(request.password());
    }
    exchange.answer("completeResponse", response);
}

// The client answers the server's heartbeats with timestamp 0; one that carries a time asks.
void onHeartbeat(Exchange& exchange) {
    heartbeat request;
    if (!exchange.decode(request)) {
        return;
    }
    // An unset timestamp reads as 0 too. Such a heartbeat is only counted: answering it could keep
    // both sides answering each other without end.
    if (request.timestamp() == 0) {
        ++exchange.state.heartbeatAnswers;
        return;
    }
    heartbeat answer;
    // Whole milliseconds, rounded down: a calendar time of 12.3456 s goes out as 12345.
    answer.set_timestamp(static_cast<std::int64_t>(std::floor(host::calendarTime() * 1000)));
    exchange.answer("heartbeat", answer);
}

// The opening story and the prologue are over; nothing is answered.
void onCompleteProlog(Exchange& exchange) {
    // While the flag is set, pushRecord marks its closing message with it; once cleared here,
    // later record pushes leave it out. A repeated request changes nothing.
    PlayerSave& save = exchange.state.save;
    if (!save.prolog) {
        return;
    }
    save.prolog = false;
}

// Counts the purchase under the request's number; stamina and its price are not kept yet.
void onBuyStamina(Exchange& exchange) {
    // The body is not decoded, so its content cannot cause a refusal. A new number starts at 0 and
    // becomes 1; a request applied twice under one number would show as 2.
    ++exchange.session.staminaPurchases[exchange.request.sequence];
    buyStaminaResponse response;
    response.set_errorid(0);
    exchange.answer("buyStaminaResponse", response);
}

// Our own rewards of any item used: 1000 silver, 100 soul jade and 10 ingots (loot types
// Gold 2, Soul 1, Gem 3). One of the item is used up.
std::vector<RewardMsg> useRewards() {
    return {reward(2, 0, 1000), reward(1, 0, 100), reward(3, 0, 10)};
}

void onUseItem(Exchange& exchange) {
    msgUseItem request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    const auto item =
        std::ranges::find_if(save.items, [&](const ItemMsg& owned) { return owned.id() == request.id(); });
    // The end check must come before `item->count()`, since the end iterator cannot be read.
    // `has_id` is tested because a missing id reads as 0 and could otherwise match an entry with
    // that id.
    if (!request.has_id() || item == save.items.end() || item->count() <= 0) {
        note("msgUseItem: the save holds no item " + std::to_string(request.id()));
        return;
    }
    msgUseItemResponse response;
    response.set_errorid(0);
    // Read before takeFromStack gets the list and the iterator, because the entry may not outlast
    // that call; `item` is not used after it.
    response.set_itemtype(item->type());
    asynInfo push;
    takeFromStack(save.items, item, 1, *push.mutable_iteminfo());
    const std::vector<RewardMsg> rewards = useRewards();
    if (save.playerinfo) {
        // Credited before the record is copied into the push, so the player info sent includes the
        // rewards.
        creditRewards(save, rewards, push);
        *push.mutable_playerinfo() = recordPush(save).playerinfo();
    } else {
        note("msgUseItem: no role to credit the rewards to");
    }
    for (const RewardMsg& given : rewards) {
        *response.add_rewardinfo() = given;
    }
    exchange.push("asynInfo", push);
    exchange.answer("msgUseItemResponse", response);
}

// How far a new player got through the loading steps: nothing is owed back and the server
// keeps no analytics.
void onProgress(Exchange&) {}

// The finished tutorial events; nothing goes back.
void onGuideRecord(Exchange& exchange) {
    guideRecordRequest request;
    if (!exchange.decode(request) || !exchange.state.save.playerinfo) {
        return;
    }
    // The stored flags are replaced by the request's, not merged with them.
    exchange.state.save.playerinfo->set_guiderecordflags(request.guiderecordflags());
}

// A code of the server's that the save has not taken: its rewards are credited and the code
// is kept as taken.
void onCDKey(Exchange& exchange) {
    CDKeyRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    CDKeyResponse response;
    PlayerSave& save = exchange.state.save;
    const auto code = exchange.state.giftCodes.find(request.cdkey());
    // An unknown code, an account without a role and a code taken before all get the same refusal.
    // The taken codes are kept in the save, so each account can take a code once: "LINGSHI8" gives
    // its 500 soul jade the first time and error 200000 the second.
    if (code == exchange.state.giftCodes.end() || !save.playerinfo ||
        std::ranges::find(save.usedGiftCodes, request.cdkey()) != save.usedGiftCodes.end()) {
        note("CDKeyRequest: no gift code " + escaped(request.cdkey()) + " to take");
        response.set_errorid(kGiftCodeRefused);
        exchange.answer("CDKeyResponse", response);
        return;
    }
    save.usedGiftCodes.push_back(code->first);
    asynInfo push;
    creditRewards(save, code->second, push);
    pushChanges(exchange, push);
    response.set_errorid(0);
    for (const RewardMsg& given : code->second) {
        *response.add_cdkeycontent() = given;
    }
    exchange.answer("CDKeyResponse", response);
}

// The refusals of requests whose texts break the rules, with their answers' error codes.
void refuseLogin(Exchange& exchange) {
    // The login answer carries its code in `result`, where the other answers here use `errorid`.
    // No token is set.
    loginResponse response;
    response.set_result(kTipBadText);
    exchange.answer("loginResponse", response);
}

void refuseBind(Exchange& exchange) {
    completeResponse response;
    response.set_errorid(kTipBadText);
    exchange.answer("completeResponse", response);
}

void refuseGiftCode(Exchange& exchange) {
    CDKeyResponse response;
    response.set_errorid(kGiftCodeRefused);
    exchange.answer("CDKeyResponse", response);
}

// Not owned: whoever sets a sink must set another or nullptr before it is destroyed, or the next
// `note` writes through a dangling pointer.
NoteSink* g_noteSink = nullptr;

} // namespace

// The first swap puts the account's save in play and the main save in its slot; the second gives
// the clans back to the save in play, so all accounts act on the main save's clans. An empty or
// unknown account leaves `parked_` null and the main save in place. The slot must stay in the map
// while this lives. Two of these for one account must not overlap: the second would swap the main
// save back in.
AccountInPlay::AccountInPlay(ServerState& state, const Session& session) : state_(state) {
    const auto found = state.accounts.find(session.account);
    if (session.account.empty() || found == state.accounts.end()) {
        return;
    }
    parked_ = &found->second;
    std::swap(state.save, *parked_);
    std::swap(state.save.clans, parked_->clans);
}

// Repeating both swaps undoes them, and what was changed meanwhile stays with the account's save
// and the shared clans. References taken to `state.save` before this point mean the main save
// after it.
AccountInPlay::~AccountInPlay() {
    if (parked_ != nullptr) {
        std::swap(state_.save.clans, parked_->clans);
        std::swap(state_.save, *parked_);
    }
}

// A sink gets the bare line; the server's prefix is added only for the process log.
void note(const std::string& line) {
    if (g_noteSink != nullptr) {
        g_noteSink->write(line);
    } else {
        host::logLine("loopback game server: " + line);
    }
}

void setNoteSink(NoteSink* sink) {
    g_noteSink = sink;
}

std::int64_t nowSeconds() {
    return static_cast<std::int64_t>(std::floor(host::calendarTime()));
}

void pushTip(Exchange& exchange, int tip) {
    messageResponse message;
    message.set_msgid(tip);
    exchange.push("messageResponse", message);
}

// The time-driven parts are settled before recordPush reads the save, or the client would get
// outdated counts and shops. One time is used for all of them, so they cannot disagree across a
// second's boundary. The closing message goes last, after the clan picture, since it tells the
// client the record is complete.
void pushRecord(Exchange& exchange) {
    const std::int64_t time = nowSeconds();
    updateShops(exchange.state.save, time);
    updateCornucopia(exchange.state.save, time);
    settleExploreCounts(exchange.state.save, time);
    settleMine(exchange.state.save, time);
    standOwnClanBosses(exchange.state.save, time);
    exchange.push("asynInfo", recordPush(exchange.state.save));
    loadPlayerinfofinished finished;
    if (exchange.state.save.prolog) {
        finished.set_prolog(true);
    }
    pushClanPicture(exchange);
    exchange.push("loadPlayerinfofinished", finished);
}

// Overwrites the player info in the caller's `push`, so every change of the save must be made
// before this call; the other parts the caller filled in are sent as they are.
void pushChanges(Exchange& exchange, asynInfo& push) {
    // A level-up may have opened the mine: its first period starts with the push that tells of it.
    settleMine(exchange.state.save, nowSeconds());
    *push.mutable_playerinfo() = recordPush(exchange.state.save).playerinfo();
    exchange.push("asynInfo", push);
}

RewardMsg reward(int type, int value, std::int64_t count) {
    RewardMsg made;
    made.set_type(type);
    made.set_value(value);
    made.set_count(count);
    return made;
}

GiftCodes defaultGiftCodes() {
    return {{"XIAN2026", {reward(2, 0, 10000), reward(3, 0, 100)}}, {"LINGSHI8", {reward(1, 0, 500)}}};
}

// Frames go back in the order of the calls. When encodeFrame gives nothing, no frame is added and
// the caller is not told.
void Exchange::answer(std::string_view name, const google::protobuf::Message& body) {
    if (std::optional<std::string> frame =
            host::encodeFrame(name, request.sequence, body.SerializeAsString())) {
        frames.push_back(std::move(*frame));
    }
}

void Exchange::push(std::string_view name, const google::protobuf::Message& body) {
    if (std::optional<std::string> frame = host::encodeFrame(name, 0, body.SerializeAsString())) {
        frames.push_back(std::move(*frame));
    }
}

// On false the refusal has been given already, so a handler just returns; answering as well would
// send two answers to one request. The shared rules are checked only on a body that parsed.
bool Exchange::decode(google::protobuf::Message& body) {
    if (!body.ParseFromString(request.body)) {
        note(request.name + ": the body does not decode");
        refuse();
        return false;
    }
    if (const std::optional<std::string> problem = requestProblem(body)) {
        note(request.name + ": refused, " + *problem);
        refuse();
        return false;
    }
    return true;
}

void Exchange::refuse() {
    // Calling an empty std::function throws, so a handler without a refusal is caught here and its
    // bad request stays unanswered.
    if (refusal) {
        refusal(*this);
    }
}

const HandlerTable& handlers() {
    // Built once, at the first call, and shared from then on. The flag that opens each entry is
    // `needsLogin`: login has to work before there is a token, and heartbeats are taken without
    // one too.
    static const HandlerTable table = [] {
        HandlerTable made = {
            {"loginRequest", {false, onLogin, refuseLogin}},
            {"heartbeat", {false, onHeartbeat}},
            {"createPlayerRequest",
             {true, onCreatePlayer,
              [](Exchange& e) {
                  pushTip(e, kTipBadText);
              }}},
            {"completeRequest", {true, onComplete, refuseBind}},
            {"completeProlog", {true, onCompleteProlog}},
            {"buyStaminaRequest", {true, onBuyStamina}},
            {"msgUseItem", {true, onUseItem}},
            {"guideRecordRequest", {true, onGuideRecord}},
            {"progressRequest", {true, onProgress}},
            {"CDKeyRequest", {true, onCDKey, refuseGiftCode}},
        };
        // Each name should be added once: `insert` on a std::map, as addGatherSourHandlers uses
        // it, keeps an existing entry and drops the new one without a word.
        addPartnerHandlers(made);
        addEquipHandlers(made);
        addChatHandlers(made);
        addRecruitHandlers(made);
        addRefineHandlers(made);
        addTrainingHandlers(made);
        addAlbumHandlers(made);
        addWashHandlers(made);
        addAwardHandlers(made);
        addTaskHandlers(made);
        addRankHandlers(made);
        addActivityGameHandlers(made);
        addFurnaceHandlers(made);
        addExploreHandlers(made);
        addCampaignHandlers(made);
        addShopHandlers(made);
        addFragmentHandlers(made);
        addForgeHandlers(made);
        addCornucopiaHandlers(made);
        addBankHandlers(made);
        addWeaponMakeHandlers(made);
        addTurntableHandlers(made);
        addLootHandlers(made);
        addRobHandlers(made);
        addArenaHandlers(made);
        addGatherSourHandlers(made);
        addExpelHandlers(made);
        addFloorHandlers(made);
        addMineHandlers(made);
        addBossBattleHandlers(made);
        addClanEntryHandlers(made);
        addClanContributeHandlers(made);
        addClanMemberHandlers(made);
        addClanBossHandlers(made);
        return made;
    }();
    return table;
}

std::string newSessionToken() {
    static std::random_device device;
    static constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string token;
    // Eight words of 32 bits give 64 hex digits. Each word goes out lowest byte first, with the
    // high digit of a byte before its low one: 0x12ab34cd becomes "cd34ab12".
    for (int i = 0; i < 8; ++i) {
        const unsigned int word = device();
        for (int shift = 0; shift < 32; shift += 8) {
            token.push_back(kDigits[(word >> (shift + 4)) & 0xF]);
            token.push_back(kDigits[(word >> shift) & 0xF]);
        }
    }
    return token;
}

} // namespace loopback
