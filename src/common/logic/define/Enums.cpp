/*
 * Maps a formation-array id to its attribute name and builds the image path from that name.
 */
#include "common/logic/define/Enums.h"

#include <array>
#include <cstddef>

namespace {

// By Enum_MatrixType value - 1.
constexpr std::array<std::string_view, 7> kMatrixTypeNames = {
    "hp", "atk", "def", "hit", "anti_withstand", "dodge", "withstand"};

} // namespace

std::string_view matrixTypeName(int arrayId) {
    // Ids 0 and 8 fall outside the seven names and yield an empty name, which matrixTypeImage
    // turns into an empty path.
    if (arrayId < 1 || arrayId > static_cast<int>(kMatrixTypeNames.size())) {
        return {};
    }
    return kMatrixTypeNames[static_cast<std::size_t>(arrayId - 1)];
}

std::string matrixTypeImage(int arrayId) {
    std::string_view name = matrixTypeName(arrayId);
    if (name.empty()) {
        return {};
    }
    return "res/UI/huobanxiangqing/img_" + std::string(name) + ".png";
}
