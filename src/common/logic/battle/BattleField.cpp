/*
 * Relates the cells of the field through constant tables, so target picking needs no search and
 * the order of candidates is fixed. Each lookup turns the cell into a column, a row or a direct
 * index, and the views handed out point into static tables that outlive any battle. Cells must be
 * 1 to 12; nothing here checks them before indexing.
 */
#include "common/logic/battle/BattleField.h"

#include <cstdlib>

namespace {

using Six = std::array<int, kSideCells>;

// Indexed by the caster's column: 0 for cells 1/4/7/10, 1 for 2/5/8/11, 2 for 3/6/9/12.
constexpr std::array<Six, 3> kHeroSingle = {
    {{7, 8, 9, 10, 11, 12}, {8, 7, 9, 11, 10, 12}, {9, 8, 7, 12, 11, 10}}};
constexpr std::array<Six, 3> kHeroBack = {
    {{10, 11, 12, 7, 8, 9}, {11, 10, 12, 8, 7, 9}, {12, 10, 11, 9, 7, 8}}};
constexpr std::array<Six, 3> kEnemySingle = {{{4, 5, 6, 1, 2, 3}, {5, 4, 6, 2, 1, 3}, {6, 5, 4, 3, 2, 1}}};
constexpr std::array<Six, 3> kEnemyBack = {{{1, 2, 3, 4, 5, 6}, {2, 1, 3, 5, 4, 6}, {3, 1, 2, 6, 4, 5}}};

constexpr Six kEnemyCells = {1, 2, 3, 4, 5, 6};
constexpr Six kHeroCells = {7, 8, 9, 10, 11, 12};

constexpr std::array<std::array<int, 2>, 6> kColumns = {{{1, 4}, {2, 5}, {3, 6}, {7, 10}, {8, 11}, {9, 12}}};
constexpr std::array<std::array<int, 3>, 4> kRows = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}};

// Indexed by the cell itself, with slot 0 as filler. A front cell leads to the back cell of its
// own column: 5 gives 2 and 8 gives 11.
constexpr std::array<int, kCellCount + 1> kBehind = {0, 0, 0, 0, 1, 2, 3, 10, 11, 12, 0, 0, 0};

struct Neighbours {
    std::array<int, 3> cells;
    int count;
};
// Slot 0 is filler here too, and zeros past `count` are padding. Neighbours stay on one side of
// the field: 4 lists 1 and 5, but not 7.
constexpr std::array<Neighbours, kCellCount + 1> kNeighbours = {{
    {{0, 0, 0}, 0},
    {{2, 4, 0}, 2},
    {{1, 3, 5}, 3},
    {{2, 6, 0}, 2},
    {{1, 5, 0}, 2},
    {{2, 4, 6}, 3},
    {{3, 5, 0}, 2},
    {{8, 10, 0}, 2},
    {{7, 9, 11}, 3},
    {{8, 12, 0}, 2},
    {{7, 11, 0}, 2},
    {{8, 10, 12}, 3},
    {{9, 11, 0}, 2},
}};

// Distances by (row height difference, column difference), rounded to one decimal as the
// rules use them; written out so that no square root enters the battle.
constexpr std::array<std::array<double, 3>, 5> kDistance = {{
    {0, 1, 2},
    {1, 1.4, 2.2},
    {2, 2.2, 2.8},
    {3, 3.2, 3.6},
    {4, 4.1, 4.5},
}};

constexpr int column(int cell) {
    return (cell - 1) % 3;
}
constexpr int rowIndex(int cell) {
    return (cell - 1) / 3;
}
constexpr int rowHeight(int cell) {
    constexpr std::array<int, 4> kHeights = {0, 1, 3, 4};
    return kHeights[static_cast<std::size_t>(rowIndex(cell))];
}

} // namespace

// The tables are named after the targets, not the caster, so a hero reads the enemy one: cell 8
// has column 1 and gets 5, 4, 6, 2, 1, 3.
std::span<const int, kSideCells> singleOrder(int cell) {
    const auto& table = isHeroCell(cell) ? kEnemySingle : kHeroSingle;
    return table[static_cast<std::size_t>(column(cell))];
}

std::span<const int, kSideCells> backOrder(int cell) {
    const auto& table = isHeroCell(cell) ? kEnemyBack : kHeroBack;
    return table[static_cast<std::size_t>(column(cell))];
}

std::span<const int, kSideCells> opposingCells(int cell) {
    return isHeroCell(cell) ? std::span<const int, kSideCells>(kEnemyCells) : kHeroCells;
}

std::span<const int, kSideCells> ownCells(int cell) {
    return isHeroCell(cell) ? std::span<const int, kSideCells>(kHeroCells) : kEnemyCells;
}

std::span<const int, 2> columnOf(int cell) {
    // The hero columns fill the second half of the table: cell 11 gives 1 + 3 = 4, the pair 8 and
    // 11.
    return kColumns[static_cast<std::size_t>(column(cell) + (isHeroCell(cell) ? 3 : 0))];
}

std::span<const int, 3> rowOf(int cell) {
    return kRows[static_cast<std::size_t>(rowIndex(cell))];
}

int cellBehind(int cell) {
    return kBehind[static_cast<std::size_t>(cell)];
}

std::span<const int> neighbours(int cell) {
    const Neighbours& entry = kNeighbours[static_cast<std::size_t>(cell)];
    return std::span<const int>(entry.cells.data(), static_cast<std::size_t>(entry.count));
}

// Cells 1 and 12 differ by 4 in height and 2 in column, which reads 4.5.
double cellDistance(int from, int to) {
    const int rows = std::abs(rowHeight(from) - rowHeight(to));
    const int columns = std::abs(column(from) - column(to));
    return kDistance[static_cast<std::size_t>(rows)][static_cast<std::size_t>(columns)];
}
