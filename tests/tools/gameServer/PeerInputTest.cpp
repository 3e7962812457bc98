// The checks every peer text and id list passes before the loopback server uses it, and the
// escaping of peer texts in its log.

#include "tools/gameServer/PeerInput.h"

#include <gtest/gtest.h>

#include <chat.pb.h>
#include <item.pb.h>
#include <other.pb.h>
#include <playerinfo.pb.h>

namespace {

// requestProblem looks into nested messages as well and names the field by its dotted path.
// Repeated ids are compared within one list only.
TEST(PeerInput, RequestsWithTextsThatAreNotUtf8OrIdsNamedTwiceAreFound) {
    msgsendchat chat;
    // The text ends in the first two bytes of a three-byte character, as when a text is cut in the
    // middle.
    chat.set_content("道友\xE9\x81");
    msgdecompose twice;
    twice.add_heros(3);
    twice.add_heros(4);
    twice.add_heros(3);
    msgdecompose distinct;
    distinct.add_heros(3);
    distinct.add_equips(3); // another list may name the same number
    asynInfo nested;
    // The byte 0xFF occurs nowhere in valid UTF-8.
    nested.mutable_playerinfo()->set_name("\xFF");
    msgsendchat fine;
    fine.set_content("道友好 ~ \"ok\"");
    const std::vector<std::pair<const google::protobuf::Message*, std::optional<std::string>>> cases = {
        {&chat, "content is not UTF-8"}, {&twice, "heros names 3 more than once"},
        {&distinct, std::nullopt},       {&nested, "playerinfo.name is not UTF-8"},
        {&fine, std::nullopt},
    };
    for (const auto& [request, problem] : cases) {
        EXPECT_EQ(loopback::requestProblem(*request), problem) << request->ShortDebugString();
    }
}

TEST(PeerInput, NamesFollowTheClientsRules) {
    // The limit counts characters and not bytes: seven of three bytes each pass, eight do not. An
    // empty name and broken UTF-8 are refused as well.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"青云试剑", true}, {"一二三四五六七", true}, {"一二三四五六七八", false},
        {"", false},        {"\xC3\x28", false},      {"abc\xF0\x9F\x98", false},
    };
    for (const auto& [name, acceptable] : cases) {
        EXPECT_EQ(loopback::isAcceptableName(name), acceptable) << name;
    }
}

TEST(PeerInput, PeerTextsAreEscapedForOneLogLine) {
    // Valid UTF-8 stays readable, while control characters and stray bytes become escapes, so a
    // line feed cannot start a second log line. A text of 100 characters is cut to 80, with the
    // dots placed after the closing quote.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"XIAN2026", "\"XIAN2026\""},
        {"a\nloopback game server: fake", "\"a\\nloopback game server: fake\""},
        {"云游\x1b[31m", "\"云游\\x1b[31m\""},
        {"\"q\\", "\"\\\"q\\\\\""},
        {"\xE4\xBA", "\"\\xe4\\xba\""},
        {std::string(100, 'x'), "\"" + std::string(80, 'x') + "\"..."},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(loopback::escaped(text), shown);
    }
}

} // namespace
