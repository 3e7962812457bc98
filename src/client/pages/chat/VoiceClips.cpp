/*
 * Cuts an outgoing clip into chunks and gathers an incoming one in pending_, which request fills,
 * append grows and end hands over.
 */
#include "client/pages/chat/VoiceClips.h"

#include "common/logic/define/Constants.h"

#include <algorithm>
#include <utility>

std::vector<std::string_view> voiceChunks(std::string_view clip) {
    std::vector<std::string_view> chunks;
    // The chunks are views into the clip, so its bytes must outlive them; substr lets the last one
    // be shorter.
    for (std::size_t at = 0; at < clip.size(); at += VAR_VOICE_PER_BYTE) {
        chunks.push_back(clip.substr(at, VAR_VOICE_PER_BYTE));
    }
    return chunks;
}

bool isClipId(std::string_view id) {
    return !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

std::string clipFileName(std::string_view id) {
    return std::string(id) + ".caf";
}

void VoiceDownload::request(std::string id) {
    pending_ = VoiceClip{std::move(id), {}};
}

void VoiceDownload::append(std::string_view id, std::string_view chunk) {
    if (!isPending(id)) {
        return;
    }
    pending_->data.append(chunk);
    // Checked after the append, so one chunk too many drops the whole clip and a later end finds
    // nothing pending.
    if (pending_->data.size() > static_cast<std::size_t>(VAR_VOICE_MAX_BYTE)) {
        pending_.reset();
    }
}

std::optional<VoiceClip> VoiceDownload::end(std::string_view id) {
    if (!isPending(id)) {
        return std::nullopt;
    }
    return std::exchange(pending_, std::nullopt);
}
