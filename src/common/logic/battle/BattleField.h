#pragma once

// The twelve cells of the field and the fixed tables that relate them. Cells 1 to 3 are the
// enemy back row, 4 to 6 its front row, 7 to 9 the hero front row and 10 to 12 the hero back
// row; a hero stands in cell line-up position + 6.

#include <array>
#include <span>

inline constexpr int kCellCount = 12;
inline constexpr int kSideCells = 6;

constexpr bool isValidCell(int cell) {
    return cell >= 1 && cell <= kCellCount;
}
constexpr bool isHeroCell(int cell) {
    return cell > kSideCells;
}

// The six opposing cells in the caster's order of preference for a single target and for a
// back-row target.
std::span<const int, kSideCells> singleOrder(int cell);
std::span<const int, kSideCells> backOrder(int cell);
// The opposing side's cells and the caster's own side's cells, ascending.
std::span<const int, kSideCells> opposingCells(int cell);
std::span<const int, kSideCells> ownCells(int cell);
// The cell's column (back cell first on the enemy side, front cell first on the hero side,
// as the cells ascend) and its row.
std::span<const int, 2> columnOf(int cell);
std::span<const int, 3> rowOf(int cell);
// The cell a Strike passes on to, or 0 for a back-row cell.
int cellBehind(int cell);
// The cells a Spurting splashes, in their fixed order.
std::span<const int> neighbours(int cell);
// The straight-line distance between two cells, rounded to one decimal: the rows stand at
// heights 0, 1, 3 and 4 and the columns at 0, 1 and 2.
double cellDistance(int from, int to);
