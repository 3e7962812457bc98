/*
 * Checks the notice lists that ch_getNoticeContent builds for each distribution channel. A helper
 * sets the channel, fetches the list and restores the old channel, so tests do not affect each
 * other. Each notice has an image path as its title and a JSON document as its content, whose
 * array "s" holds text segments and links to game data. The tests cover the choice of list, the
 * makeup of the first notice, the JSON structure and the rows behind the links.
 */
#include "CH/ch_notice/NoticeBoard.h"

#include "CH/ch_common/RuleTestServices.h"
#include "CH/ch_common/ShippedRows.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

// The override lasts until the helper returns, and the list is built before its destructor puts
// the old channel back.
std::vector<NoticeEntry> noticesOf(std::optional<std::string> channel) {
    test::ChannelOverride use(std::move(channel));
    return ch_getNoticeContent();
}

} // namespace

TEST(NoticeBoard, EveryChannelOpensWithTheLimitedTimeNotice) {
    // With no channel set this is the default list, the yardstick for the channels below.
    const std::vector<NoticeEntry> fallback = noticesOf(std::nullopt);
    ASSERT_GE(fallback.size(), 2u);
    EXPECT_EQ(fallback.front().title, "res/UI/GongYong/img_xianshihuodong.png");
    // An empty name, an unlisted name and "TB" all get the default list; the last shows that
    // matching is case-sensitive.
    for (const char* other : {"", "xy", "TB"}) {
        EXPECT_EQ(noticesOf(other), fallback) << other;
    }
    for (const char* own : {"tb", "uc", "appstore"}) {
        const std::vector<NoticeEntry> list = noticesOf(own);
        ASSERT_GE(list.size(), 2u) << own;
        EXPECT_EQ(list.front(), fallback.front()) << own;
        EXPECT_NE(list, fallback) << own << " has notices of its own";
    }
}

TEST(NoticeBoard, LimitedTimeNoticeAnnouncesFiveActivities) {
    const nlohmann::json content = nlohmann::json::parse(noticesOf(std::nullopt).front().content);
    const nlohmann::json& segments = content.at("s");
    // The counts at the end add up to this total, 35 + 1 + 2 + 3 = 41, which leaves no room for a
    // segment of another kind.
    ASSERT_EQ(segments.size(), 41u);
    std::map<std::string, int> kinds;
    int headings = 0;
    for (const nlohmann::json& segment : segments) {
        const std::string kind = segment.at("t");
        ++kinds[kind];
        if (kind == "text") {
            // This colour is what marks a segment as a heading, and each heading stands for one
            // announced activity.
            if (segment.at("c") == "FFA700E7") {
                ++headings;
                EXPECT_EQ(segment.at("f_s"), 24);
                const std::string text = segment.at("s");
                EXPECT_TRUE(text.starts_with(" ") && text.ends_with("\n\n")) << text;
            } else {
                EXPECT_EQ(segment.at("c"), "FF754108");
            }
        } else {
            EXPECT_EQ(segment.at("f_s"), 20);
            // The id is stored as a string, and the link test below converts it with std::stoi, so
            // it has to consist of digits.
            const std::string id = segment.at("type");
            EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
        }
    }
    EXPECT_EQ(headings, 5);
    EXPECT_EQ(kinds["equipdata"], 1);
    EXPECT_EQ(kinds["itemdata"], 2);
    EXPECT_EQ(kinds["herodata"], 3);
    EXPECT_EQ(kinds["text"], 35);
}

TEST(NoticeBoard, EveryNoticeIsAWellFormedDocument) {
    for (const std::optional<std::string>& channel :
         {std::optional<std::string>(), std::optional<std::string>("tb"), std::optional<std::string>("uc"),
          std::optional<std::string>("appstore")}) {
        for (const NoticeEntry& notice : noticesOf(channel)) {
            EXPECT_TRUE(notice.title.starts_with("res/UI/")) << notice.title;
            // The last argument turns exceptions off: malformed text comes back as a discarded
            // value, and the assertion can print the notice.
            const nlohmann::json content = nlohmann::json::parse(notice.content, nullptr, false);
            ASSERT_FALSE(content.is_discarded()) << notice.content;
            ASSERT_TRUE(content.at("s").is_array());
            for (const nlohmann::json& segment : content.at("s")) {
                EXPECT_TRUE(segment.contains("t")) << segment;
                if (segment.at("t") == "text") {
                    EXPECT_TRUE(segment.contains("c") && segment.contains("s")) << segment;
                }
            }
        }
    }
}

TEST(NoticeBoard, EveryLinkedPartnerItemAndEquipmentHasItsRowInTheShippedData) {
    const std::map<std::string, Enum_LootType> linkKinds = {{"herodata", Enum_LootType::Hero},
                                                            {"itemdata", Enum_LootType::Item},
                                                            {"equipdata", Enum_LootType::Equipment}};
    // "xy" stands in for the default list, which the first test shows it receives.
    for (const char* channel : {"tb", "uc", "appstore", "xy"}) {
        for (const NoticeEntry& notice : noticesOf(channel)) {
            LootList linked;
            // Kept in a variable because at() returns a reference into the document, which must
            // outlive the loop.
            const nlohmann::json document = nlohmann::json::parse(notice.content);
            for (const nlohmann::json& segment : document.at("s")) {
                // Segments of a kind not in the map, such as plain text, are skipped.
                if (const auto kind = linkKinds.find(segment.at("t")); kind != linkKinds.end()) {
                    // The amount 1 is only a filler, as lootWithoutRows looks at type and id.
                    linked.push_back({kind->second, std::stoi(segment.at("type").get<std::string>()), 1});
                }
            }
            EXPECT_EQ(test::lootWithoutRows(linked, notice.title), std::vector<std::string>{});
        }
    }
}
