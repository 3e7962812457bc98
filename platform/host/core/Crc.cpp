/*
 * Computes a CRC-32 byte by byte from a table built at compile time.
 */
#include "platform/host/core/Crc.h"

#include <array>

namespace host {
namespace {

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

} // namespace

std::uint32_t calculateCRC(std::string_view bytes, std::size_t length, std::uint32_t seed) {
    // The inversions here and at the return cancel out between chained calls, so a returned value
    // continues the sum exactly where it stopped.
    std::uint32_t crc = ~seed;
    for (const char byte : bytes.substr(0, length)) {
        crc = kTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFU] ^ (crc >> 8);
    }
    return ~crc;
}

} // namespace host
