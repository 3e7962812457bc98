#include "CH/ch_banText/BanText.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(BanText, ListedWordsAreFoundAsPlainBytesAnywhereInTheText) {
    const struct {
        std::string text;
        bool banned;
    } cases[] = {
        {"", false},        {"今天天气不错", false}, {"冰毒", true},       {"我们去买冰毒吧", true},
        {"搖頭丸", true},                   // the traditional form is listed too
        {"冰 毒", false},                   // no normalisation of spaces
        {"LSD", true},      {"lsd", false}, // Latin words match in capitals only
        {"XK粉X", true},    {"k粉", false},          {"abc\0冰毒"s, true}, // a NUL byte does not end the text
        {"冰\0毒"s, false}, {"系统", false},                               // reserved for names only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ch_isBanText(c.text), c.banned) << c.text;
    }
}

TEST(BanText, NamesAlsoRefuseTheReservedTokens) {
    const struct {
        std::string name;
        bool banned;
    } cases[] = {
        {"", false},     {"逍遥仙子", false}, {"GM", true},       {"gm", true},     {"Gm小王", true},
        {"小gM", true},  {"Enigma", true},    {"客服一号", true}, {"技术宅", true}, {"超级管理员", true},
        {"系统", true},  {"【仙】", true},    {"仙】", true},     {"G M", false},   {"海洛因", true},
        {"Ｇｍ", false}, // full-width letters are other bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ch_isBanName(c.name), c.banned) << c.name;
    }
}
