// Feeds arbitrary bytes to the frame decoder in pieces whose sizes the input chooses: the frames
// must be the same as from one piece, each must encode back to its own bytes, and a broken
// stream must say why.

#include "platform/host/net/FrameCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<host::Frame> decodeAll(host::FrameDecoder& decoder) {
    std::vector<host::Frame> out;
    while (std::optional<host::Frame> frame = decoder.next()) {
        out.push_back(std::move(*frame));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte sets the piece size, the rest is the stream.
    const std::size_t piece = data[0] % 16 + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

    host::FrameDecoder whole;
    whole.feed(stream);
    const std::vector<host::Frame> frames = decodeAll(whole);

    host::FrameDecoder pieces;
    std::vector<host::Frame> fromPieces;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        pieces.feed(stream.substr(at, piece));
        for (host::Frame& frame : decodeAll(pieces)) {
            fromPieces.push_back(std::move(frame));
        }
    }
    if (fromPieces != frames || pieces.broken() != whole.broken() || pieces.error() != whole.error() ||
        (whole.broken() && whole.error().empty())) {
        __builtin_trap();
    }
    std::size_t used = 0;
    for (const host::Frame& frame : frames) {
        const std::optional<std::string> bytes = host::encodeFrame(frame.name, frame.sequence, frame.body);
        if (!bytes || stream.substr(used, bytes->size()) != *bytes) {
            __builtin_trap();
        }
        used += bytes->size();
    }
    if (!whole.broken() && used + whole.buffered() != stream.size()) {
        __builtin_trap();
    }
    return 0;
}
