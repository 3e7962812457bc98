/*
 * Codes and decodes text with a key stream and a trailing checksum. Both directions share
 * applyKeyStream, and the checksum covers the plain bytes, so decoding must undo the XOR before it
 * can compare.
 */
#include "platform/host/core/MarkedFile.h"

#include "platform/host/core/Crc.h"
#include "platform/host/core/Random.h"

#include <cstddef>
#include <cstdint>

#ifndef IC_MARKED_FILE_KEY
#error "IC_MARKED_FILE_KEY is a build setting (CMake cache variable of the same name)"
#endif

namespace host {
namespace {

constexpr std::size_t kCheckSize = 4;

std::uint32_t crc32(std::string_view bytes) {
    return calculateCRC(bytes, bytes.size(), 0);
}

// XORs the text with the key stream; the same call codes and decodes.
std::string applyKeyStream(std::string_view text) {
    Random stream(crc32(IC_MARKED_FILE_KEY));
    std::string out(text);
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // One generator word serves four bytes, lowest byte first: index 5 uses the second word
        // shifted right by 8.
        if (i % 4 == 0) {
            word = stream.next();
        }
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ ((word >> (8 * (i % 4))) & 0xFFU));
    }
    return out;
}

} // namespace

std::string encodeStr(std::string_view plain) {
    std::string coded = applyKeyStream(plain);
    const std::uint32_t check = crc32(plain);
    for (std::size_t i = 0; i < kCheckSize; ++i) {
        coded.push_back(static_cast<char>((check >> (8 * i)) & 0xFFU));
    }
    return coded;
}

std::optional<std::string> decodeStr(std::string_view coded) {
    // Also keeps the subtraction below from wrapping around. Exactly four bytes leave an empty
    // body, whose CRC is 0, so only four zero bytes decode to an empty text.
    if (coded.size() < kCheckSize) {
        return std::nullopt;
    }
    const std::string_view body = coded.substr(0, coded.size() - kCheckSize);
    std::uint32_t check = 0;
    for (std::size_t i = 0; i < kCheckSize; ++i) {
        check |= std::uint32_t{static_cast<unsigned char>(coded[body.size() + i])} << (8 * i);
    }
    std::string plain = applyKeyStream(body);
    if (crc32(plain) != check) {
        return std::nullopt;
    }
    return plain;
}

} // namespace host
