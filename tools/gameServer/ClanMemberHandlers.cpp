// The member hall's answers: the notice, dissolving, leaving, expelling, offices and join
// requests, each checked by the clan's position rules and pushed to everyone it concerns.

#include "CH/ch_faction/FactionCosts.h"
#include "CH/ch_faction/FactionOffices.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/Clans.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PeerInput.h"

#include <algorithm>
#include <string>

#include <faction.pb.h>

namespace loopback {

namespace {

// "你还没有加入仙派".
constexpr int kTipNoClan = 600032;

// The acting player's clan and own row.
struct Acting {
    // Refers to the clan inside the save's list. It must not be used once that list has been
    // changed, as in onDissolve.
    Clan& clan;
    std::int64_t playerID;
    // The office held when the request arrived; it is a copy and does not follow later changes to
    // the row.
    Enum_factionPositionType position;
};

// The common ending of a successful change: the new state goes out first, then the answer with
// error 0. The audience is passed in because callers that remove someone must work it out before
// the removal.
template <class Response>
void succeed(Exchange& exchange, const std::string& name, const std::vector<std::int64_t>& audience) {
    pushClanState(exchange, audience);
    Response response;
    response.set_errorid(0);
    exchange.answer(name, response);
}

// The player's clan, or a refusal with tip 600032.
template <class Response>
std::optional<Acting> acting(Exchange& exchange, const std::string& name) {
    PlayerSave& save = exchange.state.save;
    const std::int64_t own = ownPlayerID(save);
    // An id of 0 means there is no player to look up, and it is treated like having no clan.
    Clan* clan = own != 0 ? clanOf(save, own) : nullptr;
    if (clan == nullptr) {
        refuse<Response>(exchange, name, kTipNoClan, "not in a clan");
        return std::nullopt;
    }
    // Reads the row without a null test, so it depends on clanOf returning only a clan that lists
    // this player.
    const auto position = static_cast<Enum_factionPositionType>(findMember(*clan, own)->position());
    return Acting{*clan, own, position};
}

// Moves the rows to keep to the front and cuts off the rest; an id that is not listed changes
// nothing. Row pointers taken earlier, such as the one from otherMember, must not be used
// afterwards.
void eraseMember(Clan& clan, std::int64_t playerID) {
    auto& members = *clan.info.mutable_memberdata();
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const FactionMemberMsg& row) { return row.playerid() == playerID; }),
                  members.end());
}

// Works like eraseMember, on the list of applicants.
void eraseJoinRequest(Clan& clan, std::int64_t playerID) {
    auto& requests = *clan.info.mutable_joinrequestlist();
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [&](const FactionMemberMsg& row) { return row.playerid() == playerID; }),
                   requests.end());
}

// Guards onAgreeOrReject, so that an officer cannot bring in a player who never applied.
bool hasJoinRequest(const Clan& clan, std::int64_t playerID) {
    return std::ranges::any_of(clan.info.joinrequestlist(),
                               [&](const FactionMemberMsg& row) { return row.playerid() == playerID; });
}

// The other member the request names and what the actor may do to them; nullptr (refused) for
// the actor themselves or someone outside the clan.
template <class Response>
FactionMemberMsg* otherMember(Exchange& exchange, const std::string& name, Acting& actor,
                              std::int64_t target) {
    // The actor's own id skips the lookup and so ends in the same refusal as an outsider's.
    // Callers must return on nullptr, because the answer has already been given.
    FactionMemberMsg* member = target != actor.playerID ? findMember(actor.clan, target) : nullptr;
    if (member == nullptr) {
        refuse<Response>(exchange, name, kTipNotNow,
                         "player " + std::to_string(target) + " is no other member");
    }
    return member;
}

// The false says that the target is someone else. onDissolve and onQuit pass true with the actor's
// own position on both sides to ask what players may do about themselves.
MemberActions actionsOn(const Acting& actor, const FactionMemberMsg& member) {
    return ch_getMemberActions(actor.position, false,
                               static_cast<Enum_factionPositionType>(member.position()));
}

void onModifyNotice(Exchange& exchange) {
    const std::string name = "modifyNoticeResponse";
    modifyNoticeRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    std::optional<Acting> actor = acting<modifyNoticeResponse>(exchange, name);
    if (!actor) {
        return;
    }
    // The office is checked before the text, so an ordinary member gets the same tip whatever the
    // notice says.
    if (!ch_canEditNotice(actor->position)) {
        refuse<modifyNoticeResponse>(exchange, name, kTipNotNow, "an ordinary member");
        return;
    }
    if (!isAcceptableNotice(request.notice())) {
        // The notice comes from the client, so it is escaped before it goes into the log.
        refuse<modifyNoticeResponse>(exchange, name, kTipBadText, "notice " + escaped(request.notice()));
        return;
    }
    actor->clan.info.mutable_factiondata()->set_notice(request.notice());
    succeed<modifyNoticeResponse>(exchange, name, clanAudience(actor->clan));
}

// Has no body to decode; the sender alone determines which clan is meant.
void onDissolve(Exchange& exchange) {
    const std::string name = "dissolveFactionResponse";
    std::optional<Acting> actor = acting<dissolveFactionResponse>(exchange, name);
    if (!actor) {
        return;
    }
    if (!ch_getMemberActions(actor->position, true, actor->position).dissolve) {
        refuse<dissolveFactionResponse>(exchange, name, kTipNotNow, "not the founder");
        return;
    }
    // Audience and id are both copied out before the erase. Afterwards the clan is gone and the
    // actor's reference to it no longer holds, so only these copies may be used.
    const std::vector<std::int64_t> audience = clanAudience(actor->clan);
    std::vector<Clan>& clans = exchange.state.save.clans;
    const std::int64_t id = actor->clan.id();
    // The lambda holds the id by value, because erase_if moves clans around while it is still
    // comparing them.
    std::erase_if(clans, [id](const Clan& clan) { return clan.id() == id; });
    succeed<dissolveFactionResponse>(exchange, name, audience);
}

void onQuit(Exchange& exchange) {
    const std::string name = "quitFactionResponse";
    std::optional<Acting> actor = acting<quitFactionResponse>(exchange, name);
    if (!actor) {
        return;
    }
    // A founder has no right to leave, so a clan cannot lose its founder this way; dissolving is
    // the way out.
    if (!ch_getMemberActions(actor->position, true, actor->position).leave) {
        refuse<quitFactionResponse>(exchange, name, kTipNotNow, "the founder dissolves instead");
        return;
    }
    // Taken while the leaving player is still in the member list. Worked out after the removal, it
    // could miss the very player whose state changes most.
    const std::vector<std::int64_t> audience = clanAudience(actor->clan);
    eraseMember(actor->clan, actor->playerID);
    succeed<quitFactionResponse>(exchange, name, audience);
}

void onKickOut(Exchange& exchange) {
    const std::string name = "kickOutResponse";
    kickOutRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    std::optional<Acting> actor = acting<kickOutResponse>(exchange, name);
    if (!actor) {
        return;
    }
    FactionMemberMsg* member = otherMember<kickOutResponse>(exchange, name, *actor, request.playerid());
    if (member == nullptr) {
        return;
    }
    // Whether the actor may expel depends on both offices, so the target's row is needed before
    // the right can be judged.
    if (!actionsOn(*actor, *member).expel) {
        refuse<kickOutResponse>(exchange, name, kTipNotNow,
                                "may not expel " + std::to_string(request.playerid()));
        return;
    }
    const std::vector<std::int64_t> audience = clanAudience(actor->clan);
    // Uses the id from the request rather than the row, which this call removes.
    eraseMember(actor->clan, request.playerid());
    succeed<kickOutResponse>(exchange, name, audience);
}

void onAppointOrDimiss(Exchange& exchange) {
    const std::string name = "appointOrDimissResponse";
    appointOrDimissRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    std::optional<Acting> actor = acting<appointOrDimissResponse>(exchange, name);
    if (!actor) {
        return;
    }
    FactionMemberMsg* member =
        otherMember<appointOrDimissResponse>(exchange, name, *actor, request.playerid());
    if (member == nullptr) {
        return;
    }
    // One right covers both directions: whoever may appoint a member may also dismiss them.
    if (!actionsOn(*actor, *member).appoint) {
        refuse<appointOrDimissResponse>(exchange, name, kTipNotNow,
                                        "may not change the office of " + std::to_string(request.playerid()));
        return;
    }
    const auto held = static_cast<Enum_factionPositionType>(member->position());
    const auto type = static_cast<Enum_oppointDimissType>(request.type());
    const auto elder = static_cast<int>(Enum_factionPositionType::elder);
    // Just two changes are possible: an ordinary member becomes an elder, or an office holder
    // becomes an ordinary member. Appointing someone who is already an elder, or to any other
    // office, falls through to the refusal.
    if (type == Enum_oppointDimissType::oppoint && request.position() == elder &&
        held == Enum_factionPositionType::people) {
        // Changes the row in the clan record directly, so the push below already carries the new
        // office.
        member->set_position(elder);
    } else if (type == Enum_oppointDimissType::dimiss && held != Enum_factionPositionType::people) {
        member->set_position(static_cast<int>(Enum_factionPositionType::people));
    } else {
        refuse<appointOrDimissResponse>(exchange, name, kTipNotNow,
                                        "type " + std::to_string(request.type()) + " to position " +
                                            std::to_string(request.position()) + " from " +
                                            std::to_string(member->position()));
        return;
    }
    succeed<appointOrDimissResponse>(exchange, name, clanAudience(actor->clan));
}

void onAgreeOrReject(Exchange& exchange) {
    const std::string name = "agreeOrRejectResponse";
    agreeOrRejectRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    std::optional<Acting> actor = acting<agreeOrRejectResponse>(exchange, name);
    if (!actor) {
        return;
    }
    const std::int64_t applicant = request.playerid();
    // A missing right and a missing request get the same refusal, so the answer does not tell the
    // sender which it was.
    if (!ch_canAnswerJoinRequest(actor->position) || !hasJoinRequest(actor->clan, applicant)) {
        refuse<agreeOrRejectResponse>(exchange, name, kTipNotNow,
                                      "no join request of " + std::to_string(applicant) + " to answer");
        return;
    }
    PlayerSave& save = exchange.state.save;
    const auto type = static_cast<Enum_agreeRejectType>(request.type());
    // Worked out before the switch on the answer type, while the applicant's request is still
    // listed.
    const std::vector<std::int64_t> audience = clanAudience(actor->clan);
    if (type == Enum_agreeRejectType::agree) {
        const int cap = ch_getFactionMemberCount(actor->clan.info.factiondata().level());
        // Both conditions may have changed since the player applied: another clan may have
        // accepted them, or this one may have filled up. With a cap of 20 and 19 members one more
        // is let in, then the next is refused. A refusal here leaves the request standing.
        if (clanOf(save, applicant) != nullptr || actor->clan.info.memberdata_size() >= cap) {
            refuse<agreeOrRejectResponse>(exchange, name, kTipNotNow,
                                          "the clan is full or " + std::to_string(applicant) +
                                              " is in a clan");
            return;
        }
        addMember(save, actor->clan, applicant, nowSeconds());
    } else if (type == Enum_agreeRejectType::reject) {
        eraseJoinRequest(actor->clan, applicant);
    } else {
        // An unknown answer type changes nothing, and the request can still be answered later.
        refuse<agreeOrRejectResponse>(exchange, name, kTipNotNow,
                                      "answer type " + std::to_string(request.type()));
        return;
    }
    succeed<agreeOrRejectResponse>(exchange, name, audience);
}

// Makes the handler for a body that fails the shared checks. The lambda keeps only the pointer to
// the name, so callers must pass text that outlives the table, such as the string literals below.
template <class Response>
std::function<void(Exchange&)> refusal(const char* name) {
    return [name](Exchange& e) {
        refuse<Response>(e, name, kTipNotNow, "a bad request");
    };
}

} // namespace

// Assigns through the index operator, so an entry already registered under one of these names is
// replaced. The name given to refusal must match the one the handler itself answers with, or the
// client would wait for a different message.
void addClanMemberHandlers(HandlerTable& table) {
    table["modifyNoticeRequest"] = {true, onModifyNotice,
                                    refusal<modifyNoticeResponse>("modifyNoticeResponse")};
    table["dissolveFactionRequest"] = {true, onDissolve,
                                       refusal<dissolveFactionResponse>("dissolveFactionResponse")};
    table["quitFactionRequest"] = {true, onQuit, refusal<quitFactionResponse>("quitFactionResponse")};
    table["kickOutRequest"] = {true, onKickOut, refusal<kickOutResponse>("kickOutResponse")};
    table["appointOrDimissRequest"] = {true, onAppointOrDimiss,
                                       refusal<appointOrDimissResponse>("appointOrDimissResponse")};
    table["agreeOrRejectRequest"] = {true, onAgreeOrReject,
                                     refusal<agreeOrRejectResponse>("agreeOrRejectResponse")};
}

} // namespace loopback
