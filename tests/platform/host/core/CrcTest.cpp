/*
 * Compares the checksum with fixed answers for several seeds and checks that it can be computed
 * piece by piece. The seed is the running value, so the result for one piece is the seed for the
 * next.
 */
#include "platform/host/core/Crc.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string allByteValues() {
    std::string bytes;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

std::uint32_t crcOf(const std::string& bytes, std::uint32_t seed) {
    return host::calculateCRC(bytes, bytes.size(), seed);
}

} // namespace

// Expected values from zlib's crc32, which uses the same chaining convention.
TEST(Crc, KnownAnswers) {
    struct Case {
        std::string bytes;
        std::uint32_t seed;
        std::uint32_t crc;
    };
    // Empty input gives the seed back unchanged, as the 4660 case shows.
    const Case cases[] = {
        {"123456789", 0, 0xCBF43926},      {"123456789", 4660, 0x86B79EAE},     {"", 4660, 4660},
        {"hello world", 4660, 0xB6A278CE}, {allByteValues(), 4660, 0xD476D709},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crcOf(c.bytes, c.seed), c.crc) << '"' << c.bytes << "\" seed " << c.seed;
    }
}

TEST(Crc, ChainsOverPieces) {
    EXPECT_EQ(crcOf("world", crcOf("hello ", 4660)), crcOf("hello world", 4660));
}

TEST(Crc, CoversExactlyTheGivenLengthAndNeverReadsPastTheEnd) {
    const std::string text = "123456789";
    EXPECT_EQ(host::calculateCRC(text, 4, 4660), 0xFB08F84BU); // "1234"
    // A length beyond the nine bytes is cut to the text's size.
    EXPECT_EQ(host::calculateCRC(text, 1000, 4660), crcOf(text, 4660));
}
