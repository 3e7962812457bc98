/*
 * Checks the tip table from two sides: the real data must read without a complaint and give
 * callers the kinds and placeholders they depend on, and readMessageTips must drop bad rows one by
 * one while logging each. g_messageTips is the loaded table that the other checks look rows up in.
 */
#include "client/utils/tips/MessageTips.h"

#include "client/utils/tips/TipFormat.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// Without extern, a const at namespace scope would be local to this file and could not refer to a
// definition elsewhere.
extern const std::string_view kMessageTipsData;

namespace {

TEST(MessageTips, TheDataFileReadsWholeAndEveryTextIsMarkup) {
    test::LogCapture log;
    const MessageTips tips = readMessageTips(kMessageTipsData, "messageTips.json");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(tips.size(), g_messageTips.size());
    for (const auto& [id, entry] : g_messageTips) {
        EXPECT_FALSE(parseColorMarkup(entry.text).empty())
            << "tip " << id << " has no colour run: " << entry.text;
    }
    EXPECT_EQ(g_messageTips.at(1022).text, "#FF8E5512网络错误,请检查后点击确定后重试,或点击取消返回登陆界面");
    EXPECT_EQ(g_messageTips.at(1022).kind, TipKind::Dialog);
    EXPECT_EQ(g_messageTips.at(1043).kind, TipKind::Toast);
}

// What the callers rely on: a confirm handler needs a dialog, arguments need placeholders.
TEST(MessageTips, RowsHaveTheKindsAndPlaceholdersTheirCallersNeed) {
    const std::vector<TipId> dialogs{
        1021,   1022,   1023,   1044,   1045,   1051,   20509,  21012,  21021,  21024,  21025,  21026,
        21027,  21028,  21031,  22002,  25000,  27001,  28002,  29002,  29004,  60016,  60018,  200003,
        200004, 400000, 400001, 400002, 400003, 400004, 400005, 400006, 400007, 400008, 400009, 400010,
        400011, 400014, 400017, 400021, 500003, 600018, 600019, 600020, 600031, 600033};
    for (TipId id : dialogs) {
        // Stops at a missing id, because at() below would throw without naming it.
        ASSERT_EQ(g_messageTips.count(id), 1u) << id;
        EXPECT_EQ(g_messageTips.at(id).kind, TipKind::Dialog) << id;
    }
    const std::vector<std::pair<TipId, std::size_t>> placeholders{
        {21012, 2},  {21021, 2},  {21031, 2},  {25000, 2},  {28002, 2},  {600031, 2}, {1044, 1},
        {20509, 1},  {22002, 1},  {24003, 1},  {27001, 1},  {60016, 1},  {400000, 1}, {400004, 1},
        {400005, 1}, {400006, 1}, {400010, 1}, {400014, 1}, {400017, 1}, {400021, 1}, {600020, 1},
        {600033, 1}, {20112, 1},  {1022, 0},   {1050, 0}};
    for (const auto& [id, count] : placeholders) {
        ASSERT_EQ(g_messageTips.count(id), 1u) << id;
        // Formatting with no arguments still counts the placeholders, so tip 21012 reports 2 and
        // tip 1022 reports 0.
        EXPECT_EQ(formatTipText(g_messageTips.at(id).text, {}).placeholders, count) << id;
    }
}

TEST(MessageTips, RowsThatCannotBeReadAreLeftOutWithALine) {
    test::LogCapture log;
    // Only the first row is kept. Ids must be whole, non-negative numbers and not strings, and a
    // repeated id does not replace the earlier row, so tip 1 keeps "#FFFFFF00ok".
    const MessageTips tips = readMessageTips(R"({"tips": [
        {"id": 1, "kind": 2, "text": "#FFFFFF00ok"},
        {"id": "2", "kind": 2, "text": "x"},
        {"id": 3, "kind": 3, "text": "x"},
        {"id": 4, "kind": 1},
        {"id": 1, "kind": 1, "text": "again"},
        {"id": 5.5, "kind": 1, "text": "x"},
        {"id": -6, "kind": 1, "text": "x"},
        7
    ]})",
                                             "tips.json");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips.at(1).text, "#FFFFFF00ok");
    for (const char* line : {"tips.json: row 2: no whole-number \"id\"", "tips.json: row 3: tip 3: \"kind\"",
                             "tips.json: row 4: tip 4: no \"text\"", "tips.json: row 5: tip 1 is given twice",
                             "tips.json: row 6:", "tips.json: row 7: id out of range", "tips.json: row 8:"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }

    // Valid JSON of the wrong shape is refused like broken JSON: "tips" has to be a list, and it
    // has to sit in an object.
    for (const char* bad : {"", "{", R"({"tips": {}})", "[]"}) {
        log.clear();
        EXPECT_TRUE(readMessageTips(bad, "tips.json").empty()) << bad;
        EXPECT_TRUE(log.contains("tips.json: not a tip document")) << bad;
    }
}

} // namespace
