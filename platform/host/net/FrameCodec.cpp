/*
 * Turns a name, a sequence and a body into bytes and cuts a received byte stream back into them.
 * The decoder collects bytes with feed() and gives frames with next(), which is called until it
 * returns nothing. start_ marks the used part of the buffer, so taking a frame moves no bytes.
 * After the first bad header the decoder stays broken, and a new stream needs a new decoder.
 */
#include "platform/host/net/FrameCodec.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kSequenceBytes = 4;
// A name length byte, a one-character name and the sequence.
constexpr std::size_t kMinFrameLength = 1 + 1 + kSequenceBytes;

void putU32(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

std::uint32_t getU32(const char* in) {
    const auto byte = [in](int i) {
        // Through unsigned char first, because a byte of 0x80 in a signed char would widen to
        // 0xFFFFFF80.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(in[i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

bool isNameCharacter(char c) {
    return c >= '!' && c <= '~';
}

} // namespace

bool isValidFrameName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && std::all_of(name.begin(), name.end(), isNameCharacter);
}

std::optional<std::string> encodeFrame(std::string_view name, std::uint32_t sequence, std::string_view body) {
    if (!isValidFrameName(name)) {
        return std::nullopt;
    }
    // The name "login" with a 10-byte body gives 1 + 5 + 4 + 10 = 20, and the output is 24 bytes
    // with the length field.
    const std::size_t length = 1 + name.size() + kSequenceBytes + body.size();
    // The body is tested alone too, so a sum that wraps around cannot pass.
    if (body.size() > kMaxFrameLength || length > kMaxFrameLength) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(kLengthBytes + length);
    putU32(out, static_cast<std::uint32_t>(length));
    out.push_back(static_cast<char>(name.size()));
    out.append(name);
    putU32(out, sequence);
    out.append(body);
    return out;
}

void FrameDecoder::feed(std::string_view bytes) {
    if (broken()) {
        return;
    }
    // Drop what earlier frames used before the buffer grows again.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        // Erasing moves the bytes that are left, so it waits until about half the buffer is used.
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<Frame> FrameDecoder::next() {
    if (broken() || buffered() < kLengthBytes) {
        return std::nullopt;
    }
    const char* frame = buffer_.data() + start_;
    const std::uint32_t length = getU32(frame);
    if (length > kMaxFrameLength) {
        breakStream("length " + std::to_string(length) + " over the cap of " +
                    std::to_string(kMaxFrameLength));
        return std::nullopt;
    }
    if (length < kMinFrameLength) {
        breakStream("length " + std::to_string(length) + " below the least frame of " +
                    std::to_string(kMinFrameLength));
        return std::nullopt;
    }
    // Check the name as soon as it is here, so a broken stream is seen before its whole frame.
    const std::size_t available = buffered() - kLengthBytes;
    if (available < 1) {
        return std::nullopt;
    }
    const std::size_t nameLength = static_cast<unsigned char>(frame[kLengthBytes]);
    // In a frame of length 6 only a one-byte name fits: with two, 1 + 2 + 4 = 7 is over.
    if (nameLength == 0 || 1 + nameLength + kSequenceBytes > length) {
        breakStream("name length " + std::to_string(nameLength) + " does not fit a frame of " +
                    std::to_string(length));
        return std::nullopt;
    }
    // Only the name bytes that have arrived are tested; the later ones are tested on a following
    // call, which starts again from the length.
    const std::string_view name(frame + kLengthBytes + 1, std::min(nameLength, available - 1));
    const auto bad = std::find_if_not(name.begin(), name.end(), isNameCharacter);
    if (bad != name.end()) {
        breakStream("name byte " + std::to_string(static_cast<unsigned char>(*bad)) + " is not printable");
        return std::nullopt;
    }
    if (available < length) {
        return std::nullopt;
    }
    const char* sequenceAt = frame + kLengthBytes + 1 + nameLength;
    const char* bodyAt = sequenceAt + kSequenceBytes;
    // Copies, because a later feed() may move the buffer.
    Frame out{std::string(name), getU32(sequenceAt), std::string(bodyAt, frame + kLengthBytes + length)};
    start_ += kLengthBytes + length;
    streamOffset_ += kLengthBytes + length;
    ++frameIndex_;
    return out;
}

void FrameDecoder::breakStream(const std::string& why) {
    // A non-empty error_ is what broken() tests, so this ends decoding for good.
    error_ =
        "frame " + std::to_string(frameIndex_ + 1) + " at byte " + std::to_string(streamOffset_) + ": " + why;
    buffer_.clear();
    start_ = 0;
}

} // namespace host
