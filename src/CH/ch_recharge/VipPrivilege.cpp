/*
 * Builds the text lines of each VIP level by putting colour codes in front of pieces of text.
 * privilegesOf decides which lines a level gets and in what order, and the small helpers above it
 * add the bullet and choose the colours. The numbers are worked out here and not taken from the
 * purchase rules, so a change to those rules must be repeated in this text.
 */
#include "CH/ch_recharge/VipPrivilege.h"

#include <array>

namespace {

constexpr const char* kBullet = "#EEB42200*";
constexpr const char* kPlain = "#FFFFFF00";
// Numbers, and the privilege a level adds first, stand out in this colour.
constexpr const char* kHighlight = "#EEB40000";

constexpr int kTopVip = 10;

// Bank uses a day from VIP 2 on.
constexpr std::array<int, 9> kBankUses = {10, 15, 20, 25, 30, 35, 40, 45, 50};

std::string line(const std::string& runs) {
    return kBullet + runs;
}

// The colour is switched back to plain after the number, so only the number stands out. The
// leading std::string is needed because two C strings cannot be joined with +.
std::string counted(const char* before, int number, const char* after) {
    return line(std::string(kPlain) + before + kHighlight + std::to_string(number) + kPlain + after);
}

// A privilege that a level adds first is highlighted there and plain at the levels above.
std::string added(int vip, int since, const char* text) {
    return line(std::string(vip == since ? kHighlight : kPlain) + text);
}

std::vector<std::string> privilegesOf(int vip) {
    std::vector<std::string> lines;
    // Level 5 is where this privilege starts, so the whole line is highlighted. Higher levels
    // highlight only the count, vip - 3, which makes 4 at level 7.
    if (vip == 5) {
        lines.push_back(line(std::string(kHighlight) + "每日可购买2次天降元宝活动"));
    } else if (vip > 5) {
        lines.push_back(counted("每日可购买", vip - 3, "次天降元宝活动"));
    }
    if (vip >= 5) {
        lines.push_back(added(vip, 5, "可购买黑市中的贵重物品"));
    }
    if (vip >= 4) {
        lines.push_back(added(vip, 4, "可使用聚宝盆的全部灵力"));
    }
    if (vip >= 3) {
        lines.push_back(added(vip, 3, "竭力扫荡"));
    }
    // Level 1 needs its own branch: the table of bank uses starts at level 2, and vip - 2 would be
    // -1 here.
    if (vip == 1) {
        lines.push_back(line(std::string(kPlain) + "灵脉产量增加10%"));
        lines.push_back(line(std::string(kPlain) + "每日可购买4次体力丹"));
        lines.push_back(line(std::string(kPlain) + "每日可使用7次招财符"));
        lines.push_back(line(std::string(kPlain) + "每日可强行斗法4次"));
    } else {
        lines.push_back(counted("灵脉产量增加", 10 * vip, "%"));
        lines.push_back(counted("每日可购买", 2 * vip + 2, "次体力丹"));
        // Level 2 reads index 0 (10 uses) and level 10 reads index 8 (50 uses), so raising kTopVip
        // needs a further table entry.
        lines.push_back(counted("每日可使用", kBankUses[static_cast<std::size_t>(vip - 2)], "次招财符"));
        lines.push_back(counted("每日可强行斗法", 2 * vip + 2, "次"));
    }
    lines.push_back(line(std::string(kPlain) + "语音聊天"));
    lines.push_back(line(std::string(kPlain) + "可购买VIP" + std::to_string(vip) + "礼包"));
    return lines;
}

} // namespace

std::vector<std::vector<std::string>> ch_getVipPrivilege() {
    std::vector<std::vector<std::string>> levels;
    levels.reserve(kTopVip);
    for (int vip = 1; vip <= kTopVip; ++vip) {
        levels.push_back(privilegesOf(vip));
    }
    return levels;
}
