/*
 * Turns a battle report into the words of its row and puts a list of reports in order.
 * reportSentence settles the outcome and the other party's name first, both of which depend on
 * playerDefended, and then chooses the wording; the report kind matters only when the player was
 * the defender. Colours are codes written into the text, each holding until the next one.
 */
#include "client/pages/campaign/pvpReport/ReportText.h"

#include "client/user/User.h"
#include "client/utils/Text.h"
#include "client/utils/game/NameColors.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

constexpr const char* kWhite = "#FFFFFFFF";
constexpr const char* kRed = "#FFAA0000";

// "#FF" and the colour of the fragment's treasure, then the fragment's name in angle brackets;
// empty when the type names no item.
std::string fragmentPart(const BattleReportMsg& report) {
    const ItemRow* item = report.has_itemtype() ? g_itemDataConfig.find(report.itemtype()) : nullptr;
    if (item == nullptr) {
        return {};
    }
    // The treasure's quality decides the colour; an item whose value leads to no treasure falls
    // back on its own quality.
    const TreasureRow* treasure = g_treasureDataConfig.find(static_cast<int>(item->value));
    const engine::Color3 colour = getEquipNameColor(treasure != nullptr ? treasure->quality : item->quality);
    // Ten bytes hold "#FF", six hex digits and the terminator exactly, so (255, 128, 0) gives
    // "#FFff8000".
    char code[10];
    std::snprintf(code, sizeof code, "#FF%02x%02x%02x", colour.r, colour.g, colour.b);
    return std::string(code) + "<" + toUTF8(item->name) + ">";
}

std::string otherName(const clsUser& user, const BattleReportMsg& report) {
    return escapeColorMarkup(playerDefended(user, report) ? report.playername() : report.targetname());
}

std::string defendedSentence(ReportKind kind, bool won, const std::string& name,
                             const BattleReportMsg& report) {
    std::string text = std::string(kRed) + name + kWhite;
    switch (kind) {
    case ReportKind::Rob:
        // The fragment part ends in its own colour, so kWhite has to follow it or the rest of the
        // sentence would take that colour.
        return won ? text + "丧心病狂的想要抢夺你的法宝碎片" + fragmentPart(report) + kWhite +
                         ",被你不费吹灰之力的一顿胖揍后落荒而逃！"
                   : text + "气焰极其嚣张的夺走了你的" + fragmentPart(report) + kWhite + "！";
    case ReportKind::MineRob:
        return won ? text + "丧心病狂的想要抢夺你的灵脉,被你不费吹灰之力的一顿胖揍后落荒而逃！"
                   : text + "气焰极其嚣张的夺走了你的" + std::to_string(report.goldgain()) + "银两和" +
                         std::to_string(report.rockgain()) + "灵玉！";
    // Leaves the switch for the arena wording after it, the only one that names no loot.
    case ReportKind::Pvp:
        break;
    }
    return won ? text + "不自量力地挑战你,被你轻松击败了！" : text + "挑战了你,你战败了！";
}

} // namespace

// False as well when the player's id is not known yet or the report has no target, so such a
// report is worded as the player's own attack.
bool playerDefended(const clsUser& user, const BattleReportMsg& report) {
    return user.playerid && report.has_targetid() && report.targetid() == *user.playerid;
}

bool playerWon(const clsUser& user, const BattleReportMsg& report) {
    // The result is told from the attacker's side, so a defender wins when it says Lost. A report
    // without a result counts as not won on either side.
    const int wins = static_cast<int>(playerDefended(user, report) ? Enum_Result::Lost : Enum_Result::Win);
    return report.has_result() && report.result() == wins;
}

ColorMarkup reportSentence(const clsUser& user, ReportKind kind, const BattleReportMsg& report) {
    const bool won = playerWon(user, report);
    const std::string name = otherName(user, report);
    if (playerDefended(user, report)) {
        return defendedSentence(kind, won, name, report);
    }
    return won ? std::string(kWhite) + "你勇猛地向" + kRed + name + kWhite + "发起了挑战，并战胜了他！"
               : std::string(kWhite) + "你挑战了" + kRed + name + kWhite + ",可惜战败了!";
}

std::string reportAgo(double elapsed) {
    constexpr double kMinute = 60;
    constexpr double kHour = 3600;
    constexpr double kDay = 86400;
    // NaN and infinity become 0 here, since converting them to an integer below would be
    // undefined. Whole seconds are taken before a unit is chosen: 59.9 gives 59 seconds, 61 gives
    // 2 minutes, 3599 gives 60 minutes and 3600 gives 1 hour.
    const double seconds = std::isfinite(elapsed) ? std::max(0.0, std::floor(elapsed)) : 0;
    const auto count = [](double value) {
        return std::to_string(static_cast<long long>(value));
    };
    if (seconds < kMinute) {
        return count(seconds) + "秒前";
    }
    if (seconds < kHour) {
        return count(std::ceil(seconds / kMinute)) + "分钟前";
    }
    if (seconds < kDay) {
        return count(std::ceil(seconds / kHour)) + "小时前";
    }
    return count(std::ceil(seconds / kDay)) + "天前";
}

void sortReports(std::vector<BattleReportMsg>& reports) {
    std::stable_sort(reports.begin(), reports.end(), [](const BattleReportMsg& a, const BattleReportMsg& b) {
        return std::make_tuple(a.date(), a.targetid()) < std::make_tuple(b.date(), b.targetid());
    });
}
