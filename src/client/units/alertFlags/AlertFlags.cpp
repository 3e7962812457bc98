/*
 * Maps a single button flag to its table row and splits a combined value into its separate flags.
 */
#include "client/units/alertFlags/AlertFlags.h"

#include <array>
#include <bit>

namespace {

constexpr int kHighestFlagBit = 10;

// Row n is flag 2^n; row 0 is no flag.
constexpr std::array<AlertButtonStyle, 6> kButtonRows{{
    {},
    {"res/UI/GongYong/btn_public07.png", "res/UI/bag/btn_queding.png"},
    {"res/UI/GongYong/btn_public10.png", "res/UI/GongYong/img_gengxin.png"},
    {"res/UI/GongYong/btn_public07.png", "res/UI/store/btn_goumai.png"},
    {"res/UI/GongYong/btn_public07.png", "res/UI/store/btn_chongzhi.png"},
    {"res/UI/GongYong/btn_public07.png", "res/UI/bag/btn_quxiao.png"},
}};

} // namespace

std::optional<AlertButtonStyle> alertButtonStyle(int flag) {
    if (flag <= 0 || !std::has_single_bit(static_cast<unsigned>(flag))) {
        return std::nullopt;
    }
    // The count of trailing zero bits is the exponent: 16 gives row 4, while 64 gives row 6, which
    // is past the table.
    const auto row = static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(flag)));
    if (row == 0 || row >= kButtonRows.size()) {
        return std::nullopt;
    }
    return kButtonRows[row];
}

std::vector<int> alertFlagsSet(int flags) {
    std::vector<int> set;
    // Bit 0 is skipped, so 34 gives 2 and 32, and 1 gives nothing. Flags above 32 are returned
    // although they have no row.
    for (int bit = 1; bit <= kHighestFlagBit; ++bit) {
        if ((flags & (1 << bit)) != 0) {
            set.push_back(1 << bit);
        }
    }
    return set;
}
