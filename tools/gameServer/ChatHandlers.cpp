// Chat for one player: every line goes back to its sender on the channel it was sent to, a
// voice clip is kept under a new id and comes back as a voice line of the world channel, and
// a requested clip comes down in chunks of the client's upload size.

#include "CH/ch_banText/BanText.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/Handlers.h"

#include <algorithm>
#include <string>

#include <chat.pb.h>

namespace loopback {

namespace {

// The first clip id the server gives; each clip takes the next.
constexpr int kFirstClipId = 1001;
// An upload past this is dropped; the server keeps this many clips, the oldest going first.
constexpr std::size_t kVoiceUploadCap = 1024 * 1024;
constexpr std::size_t kClipsKept = 32;

msgrecevicechat lineFromPlayer(const Exchange& exchange, int channel) {
    msgrecevicechat line;
    line.set_type(channel);
    if (const std::optional<PlayerInfoMsg>& player = exchange.state.save.playerinfo) {
        line.set_senderid(player->playerid());
        line.set_sendername(player->name());
    }
    return line;
}

void onSendChat(Exchange& exchange) {
    msgsendchat request;
    if (!exchange.decode(request)) {
        return;
    }
    if (ch_isBanText(request.content())) {
        note("msgsendchat: a line with a forbidden word is refused");
        pushTip(exchange, kTipBadText);
        return;
    }
    msgrecevicechat line = lineFromPlayer(exchange, request.type());
    line.set_content(request.content());
    exchange.push("msgrecevicechat", line);
}

// Each session uploads its own clip.
void onVoiceBegin(Exchange& exchange) {
    exchange.session.voiceUpload = std::string{};
}

void onVoiceContent(Exchange& exchange) {
    msgvoiceContent request;
    if (!exchange.decode(request)) {
        return;
    }
    std::optional<std::string>& upload = exchange.session.voiceUpload;
    if (!upload) {
        return; // no upload begun, or one dropped
    }
    if (upload->size() + request._data().size() > kVoiceUploadCap) {
        note("msgvoiceContent: the clip is over " + std::to_string(kVoiceUploadCap) +
             " bytes and is dropped");
        upload.reset();
        return;
    }
    *upload += request._data();
}

void onVoiceEnd(Exchange& exchange) {
    msgvoiceEnd request;
    if (!exchange.decode(request)) {
        return;
    }
    std::optional<std::string> clip = std::exchange(exchange.session.voiceUpload, std::nullopt);
    if (!clip) {
        note("msgvoiceEnd: no clip is being uploaded");
        return;
    }
    ServerState& state = exchange.state;
    const std::string id = std::to_string(kFirstClipId + state.clipsKept++);
    state.voiceClips[id] = std::move(*clip);
    if (state.voiceClips.size() > kClipsKept) {
        state.voiceClips.erase(
            std::to_string(kFirstClipId + state.clipsKept - 1 - static_cast<int>(kClipsKept)));
    }
    msgrecevicechat line = lineFromPlayer(exchange, VAR_CHANNEL_WORLD);
    line.set_voiceid(id);
    line.set_voicelen(request.len());
    exchange.push("msgrecevicechat", line);
}

// A clip it does not hold comes down empty.
void onRequestVoice(Exchange& exchange) {
    requestVoice request;
    if (!exchange.decode(request)) {
        return;
    }
    const auto clip = exchange.state.voiceClips.find(request.id());
    const std::string_view bytes =
        clip == exchange.state.voiceClips.end() ? std::string_view{} : clip->second;
    exchange.push("msgvoiceBegin", msgvoiceBegin{});
    for (std::size_t at = 0; at < bytes.size(); at += VAR_VOICE_PER_BYTE) {
        msgvoiceContent chunk;
        chunk.set__data(std::string(bytes.substr(at, VAR_VOICE_PER_BYTE)));
        chunk.set_id(request.id());
        exchange.push("msgvoiceContent", chunk);
    }
    msgvoiceEnd end;
    end.set_id(request.id());
    exchange.push("msgvoiceEnd", end);
}

} // namespace

void addChatHandlers(HandlerTable& table) {
    table.insert({"msgsendchat", {true, onSendChat, [](Exchange& e) {
                                      pushTip(e, kTipBadText);
                                  }}});
    table.insert({"msgvoiceBegin", {true, onVoiceBegin}});
    table.insert({"msgvoiceContent", {true, onVoiceContent}});
    table.insert({"msgvoiceEnd", {true, onVoiceEnd}});
    table.insert({"requestVoice", {true, onRequestVoice}});
}

} // namespace loopback
