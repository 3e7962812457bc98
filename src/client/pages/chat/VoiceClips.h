#pragma once

// Voice clips as bytes: the chunks of an upload, the cache file of a clip id, and the one
// download at a time, keyed by the clip it asked for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kLastRecordFile = "lastRecord.caf";

// Chunks of at most VAR_VOICE_PER_BYTE bytes, in order; none for no bytes.
std::vector<std::string_view> voiceChunks(std::string_view clip);
// Ids name files: only a non-empty run of digits is one.
bool isClipId(std::string_view id);
// "<id>.caf", the clip's cache file in the pack-storage folder.
std::string clipFileName(std::string_view id);

struct VoiceClip {
    std::string id;
    std::string data;
};

// none -> pending (request) -> none (end, or more than VAR_VOICE_MAX_BYTE bytes). Chunks and
// ends that name another clip than the pending one are left out; those that name none belong
// to the pending clip.
class VoiceDownload {
public:
    // Replaces a pending download.
    void request(std::string id);
    void append(std::string_view id, std::string_view chunk);
    // The finished clip, which ends the download; nothing when none of that id is pending.
    std::optional<VoiceClip> end(std::string_view id);

private:
    bool isPending(std::string_view id) const { return pending_ && (id.empty() || id == pending_->id); }

    std::optional<VoiceClip> pending_;
};
