/*
 * Assembles the notice list from compiled-in JSON: the shared leading notices first, then those of
 * the current channel.
 */
#include "CH/ch_notice/NoticeBoard.h"

#include "CH/services/RuleServices.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

// The extern is needed because a namespace-scope const would otherwise be local to this file.
extern const std::string_view kNoticeBoardData;

namespace {

constexpr std::array<std::string_view, 3> kChannelsWithOwnNotices = {"tb", "uc", "appstore"};

const nlohmann::json& board() {
    // The data is compiled in and checked by the tests, so it parses.
    static const nlohmann::json parsed = nlohmann::json::parse(kNoticeBoardData);
    return parsed;
}

void append(std::vector<NoticeEntry>& list, const nlohmann::json& notices) {
    for (const nlohmann::json& notice : notices) {
        // Content is a nested document, so dump turns it back into JSON text, while title is read
        // as a plain string.
        list.push_back({notice.at("content").dump(), notice.at("title").get<std::string>()});
    }
}

// The result doubles as a key under "channels", so each name here needs a list there, or at()
// throws.
std::string_view listName() {
    for (std::string_view channel : kChannelsWithOwnNotices) {
        if (g_appChannel == channel) {
            return channel;
        }
    }
    return "default";
}

} // namespace

std::vector<NoticeEntry> ch_getNoticeContent() {
    std::vector<NoticeEntry> list;
    append(list, board().at("leading"));
    append(list, board().at("channels").at(std::string(listName())));
    return list;
}
