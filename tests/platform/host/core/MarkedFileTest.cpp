/*
 * Encodes byte strings, decodes them again and checks that damaged input yields no value instead
 * of wrong text.
 */
#include "platform/host/core/MarkedFile.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string kTable = "id\tname\r\nint\tstring\r\n10001\t\xD5\xC5\xC8\xFD\r\n";

} // namespace

TEST(MarkedFile, RoundTripsAnyBytes) {
    // The string with zero bytes needs its explicit length, or it would end at the first one and
    // test only an empty string.
    const std::string cases[] = {
        "", "x", kTable, std::string("\0\xFF\x80\0", 4), "\xE4\xBF\xAE\xE4\xBB\x99", std::string(10000, 'a'),
    };
    for (const std::string& plain : cases) {
        const std::string coded = host::encodeStr(plain);
        // The coded form is always four bytes longer, even for empty text.
        EXPECT_EQ(coded.size(), plain.size() + 4);
        EXPECT_EQ(host::decodeStr(coded), plain) << "plain of " << plain.size() << " bytes";
    }
}

TEST(MarkedFile, CodedTextDoesNotShowThePlainText) {
    const std::string coded = host::encodeStr(kTable);
    EXPECT_EQ(coded.find("name"), std::string::npos);
    EXPECT_EQ(coded.find("10001"), std::string::npos);
}

TEST(MarkedFile, DamageIsDetectedInsteadOfDecoded) {
    const std::string coded = host::encodeStr(kTable);
    for (std::size_t i = 0; i < coded.size(); ++i) {
        // Flips the lowest and then the highest bit of each byte in turn, so the added bytes are
        // covered as well as the text.
        for (const unsigned char flip : {0x01, 0x80}) {
            std::string damaged = coded;
            damaged[i] = static_cast<char>(static_cast<unsigned char>(damaged[i]) ^ flip);
            EXPECT_EQ(host::decodeStr(damaged), std::nullopt) << "byte " << i << " flipped by " << int{flip};
        }
    }
    // Tries every shorter length, including zero: empty input is not the coded form of empty text.
    for (std::size_t length = 0; length < coded.size(); ++length) {
        EXPECT_EQ(host::decodeStr(coded.substr(0, length)), std::nullopt) << "cut to " << length;
    }
    EXPECT_EQ(host::decodeStr(coded + "x"), std::nullopt);
    EXPECT_EQ(host::decodeStr(kTable), std::nullopt) << "a plain table is not a coded one";
}
