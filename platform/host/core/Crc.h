#pragma once

// The checksum of the cached avatar picture, compared with the server's `iconCRC`.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

// CRC-32 (IEEE 802.3, reflected, polynomial 0xEDB88320) of the first `length` bytes, chained
// from `seed` as zlib's crc32 is: seed 0 gives the plain CRC-32, and the result of one call
// is the seed that continues it over following bytes. A length past the end of `bytes`
// covers only the bytes there are.
std::uint32_t calculateCRC(std::string_view bytes, std::size_t length, std::uint32_t seed);

} // namespace host
