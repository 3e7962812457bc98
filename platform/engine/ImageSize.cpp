/*
 * Tries the bytes as a PNG, then as a JPEG. Each parser checks the length before it reads and
 * gives nothing for a wrong signature, a truncated header or a zero side, so a returned size is at
 * least 1 x 1.
 */
#include "platform/engine/ImageSize.h"

#include <cstdint>

namespace engine {
namespace {

// The caller must ensure that at + bytes stays within b. The cast keeps bytes from 0x80 up from
// being sign-extended; 0x01 0x2C reads as 300.
std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

std::optional<Size> pngSize(std::string_view b) {
    // Signature, then the IHDR chunk: length, type, width, height.
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t w = bigEndian(b, 16, 4);
    const std::uint32_t h = bigEndian(b, 20, 4);
    if (w == 0 || h == 0) {
        return std::nullopt;
    }
    return Size{static_cast<double>(w), static_cast<double>(h)};
}

// C4, C8 and CC lie inside the range of frame headers but mark other segments, which carry no
// size.
bool isFrameMarker(unsigned char m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<Size> jpegSize(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // Segments until the first frame header, which holds the size.
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        // Extra 0xFF bytes may pad a marker, so step one byte and let the last one act as its
        // prefix.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(b, at + 2, 2);
        if (isFrameMarker(marker)) {
            // Marker 2, length 2, precision 1, height 2 and width 2 make 9 bytes; the length field
            // leaves out the marker, hence 7.
            if (at + 9 > b.size() || length < 7) {
                return std::nullopt;
            }
            const std::uint32_t h = bigEndian(b, at + 5, 2);
            const std::uint32_t w = bigEndian(b, at + 7, 2);
            if (w == 0 || h == 0) {
                return std::nullopt;
            }
            return Size{static_cast<double>(w), static_cast<double>(h)};
        }
        if (length < 2) {
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker: a length of 16 moves on by 18.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Size> readImageSize(std::string_view bytes) {
    if (auto s = pngSize(bytes)) {
        return s;
    }
    return jpegSize(bytes);
}

} // namespace engine
