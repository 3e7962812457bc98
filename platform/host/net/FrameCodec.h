#pragma once

// The frame of the game connection (docs/protocol.md): u32 length of what follows, u8 name
// length, the name (printable ASCII), u32 sequence, the body; big-endian. Pure code with no
// socket and no log, so the client, a test server and the fuzz target share it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The most a frame may hold after its length field (name length, name, sequence, body).
inline constexpr std::size_t kMaxFrameLength = 1024 * 1024;

struct Frame {
    std::string name;
    std::uint32_t sequence = 0;
    std::string body;

    bool operator==(const Frame&) const = default;
};

// A name of 1 to 255 characters from '!' to '~'.
bool isValidFrameName(std::string_view name);

// The bytes of one frame; nothing for a name that is not valid or a frame over the cap.
std::optional<std::string> encodeFrame(std::string_view name, std::uint32_t sequence, std::string_view body);

// Cuts a byte stream into frames, whatever pieces the bytes arrive in. A length over the cap
// or below the least frame, or a name that is not valid, breaks the stream: the decoder then
// gives no more frames and says why, naming the frame and its byte offset in the stream.
class FrameDecoder {
public:
    void feed(std::string_view bytes);
    // The next whole frame; nothing when more bytes are needed or the stream is broken.
    std::optional<Frame> next();

    bool broken() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Bytes held that belong to no whole frame yet.
    std::size_t buffered() const { return buffer_.size() - start_; }

private:
    void breakStream(const std::string& why);

    std::string buffer_;
    std::size_t start_ = 0;          // where the next frame begins in buffer_
    std::uint64_t streamOffset_ = 0; // of buffer_[start_] in the whole stream
    std::uint64_t frameIndex_ = 0;
    std::string error_;
};

} // namespace host
