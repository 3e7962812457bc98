// No shipped table shows a player a placeholder: every text field of every table, in its shipped
// form, is free of the marks a stand-in text leaves (a work note, a numbered "guide line" or
// "paragraph", a row id inside a name, a spoken line that ends in a counter).

#include "platform/host/core/FileIo.h"
#include "platform/host/core/TextEncoding.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kData = std::filesystem::path(IC_RESOURCE_ROOT) / "res/Data";

// A character of the CJK ideographs block in UTF-8 starts with a byte from E4 to E9.
bool endsWithIdeograph(std::string_view text) {
    if (text.size() < 3) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[text.size() - 3]);
    return lead >= 0xE4 && lead <= 0xE9;
}

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
        ++end;
    }
    return end - at;
}

// Why the text reads as a placeholder, or nothing.
std::optional<std::string> placeholderMark(std::string_view text) {
    for (std::string_view note : {"TODO", "FIXME", "XXX", "placeholder", "占位", "待定", "指引1", "段。"}) {
        if (text.find(note) != std::string_view::npos) {
            return "holds \"" + std::string(note) + "\"";
        }
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t digits = digitsFrom(text, at);
        if (digits == 0) {
            continue;
        }
        // A row id (four digits or more) right after a word is an id, not a name.
        if (digits >= 4 && endsWithIdeograph(text.substr(0, at))) {
            return "names a row id";
        }
        // A spoken line ends in punctuation; one that ends in a counter is a numbered stand-in.
        if (at + digits == text.size() && text.starts_with("#FF")) {
            return "is a numbered line";
        }
        at += digits;
    }
    return std::nullopt;
}

TEST(ShippedTexts, NoTableFieldIsAPlaceholder) {
    std::vector<std::string> found;
    std::size_t tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData)) {
        const std::optional<std::string> bytes = host::readFile(entry.path());
        ASSERT_TRUE(bytes) << entry.path();
        const std::optional<std::string> text = host::iconv(*bytes, "GBK", "UTF-8");
        ASSERT_TRUE(text) << entry.path() << " is no GBK text";
        ++tables;
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');) {
                if (const std::optional<std::string> mark = placeholderMark(field)) {
                    found.push_back(entry.path().filename().string() + ": \"" + field + "\" " + *mark);
                }
            }
        }
    }
    EXPECT_GT(tables, 0u);
    std::ostringstream all;
    for (const std::string& line : found) {
        all << "\n  " << line;
    }
    EXPECT_TRUE(found.empty()) << found.size() << " placeholder texts:" << all.str();
}

TEST(ShippedTexts, ThePlaceholderMarksAreRecognised) {
    struct Case {
        std::string_view text;
        bool placeholder;
    };
    const Case cases[] = {
        {"#FFFFFFFF指引12", true},
        {"#FFFFFFFF西岐城：第3段。", true},
        {"法宝1001碎片1", true},
        {"#FFFFFFFF探索见闻7", true},
        {"TODO name", true},
        {"摘星楼100层", false},
        {"体力丹30", false},
        {"VIP3特权礼包", false},
        {"西岐法宝碎片一", false},
        {"#FFFFFFFF小妖休走！", false},
        {"res/Icons/item310011.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeholderMark(c.text).has_value(), c.placeholder) << c.text;
    }
}

} // namespace
