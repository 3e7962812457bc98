/*
 * Turns formation array ids and levels into attribute bonuses and prices a level. One table holds
 * the bonus per level and the text. The record builder looks up each array there and writes its
 * value under the attribute named for the same id.
 */
#include "common/logic/rules/Matrix.h"

#include "common/logic/define/Enums.h"
#include "platform/host/core/Log.h"

#include <array>
#include <string>

namespace {

struct MatrixRow {
    double perLevel;
    const char* description;
};

// Row i is array id i + 1, in the order of Enum_MatrixType.
constexpr std::array<MatrixRow, 7> kArrays = {{
    {100, "增加全体上阵伙伴的生命"},
    {20, "增加全体上阵伙伴的攻击"},
    {18, "增加全体上阵伙伴的防御"},
    {20, "增加全体上阵伙伴的命中"},
    {40, "增加全体上阵伙伴的破击"},
    {20, "增加全体上阵伙伴的闪避"},
    {40, "增加全体上阵伙伴的格挡"},
}};

} // namespace

std::optional<MatrixInfo> ch_getMatrixInfo(int arrayId, int level) {
    if (arrayId < 1 || arrayId > static_cast<int>(kArrays.size())) {
        return std::nullopt;
    }
    // Ids start at 1, so id 7 reads index 6; the range check above must come first.
    const MatrixRow& row = kArrays[static_cast<std::size_t>(arrayId - 1)];
    return MatrixInfo{row.perLevel * level, row.description};
}

double ch_getMatrixCost(int targetLevel) {
    const double level = targetLevel;
    // Level 3 costs 100 + 10 * 9 = 190.
    return 100 + 10 * level * level;
}

FightingValue ch_getMatrixServer(const std::vector<HeroMatrixLevel>& arrays) {
    FightingValue bonus;
    for (const HeroMatrixLevel& array : arrays) {
        std::optional<MatrixInfo> info = ch_getMatrixInfo(array.id, array.level);
        std::optional<FvField> field = fvFieldNamed(matrixTypeName(array.id));
        // Both lookups must succeed; a bad id is skipped and the other arrays still count.
        if (!info || !field) {
            host::logLine("formation array " + std::to_string(array.id) + " is unknown; it adds nothing");
            continue;
        }
        bonus.set(*field, info->value);
    }
    return bonus;
}
