#include "CH/ch_noticeTips/MarqueeTips.h"

#include "CH/ch_common/OfficialAccounts.h"
#include "CH/ch_noticeTips/NoticeTipsData.h"

#include <string_view>

namespace {

// Where a tip names the official chat group, the data holds this mark.
constexpr std::string_view kChatGroupMark = "{chatGroup}";

} // namespace

std::string ch_getNoticeTips() {
    const nlohmann::json& tips = noticeTipsData().at("marquee");
    std::string tip = tips.at(drawIndex(tips.size())).get<std::string>();
    if (const auto at = tip.find(kChatGroupMark); at != std::string::npos) {
        tip.replace(at, kChatGroupMark.size(), officialChatGroup());
    }
    return tip;
}
