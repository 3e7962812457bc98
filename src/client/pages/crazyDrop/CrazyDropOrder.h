#pragma once

// The drop order of one catch-the-treasure game: which kind each thrown object is, drawn from
// the server's counts.

#include <vector>

// The kinds of object, as the server counts them.
enum class DropItemType { GEM = 1, GOLD = 2, SHIT = 3, BOX = 4 };

struct DropCounts {
    int gems = 0;
    int gold = 0;
    int bombs = 0;
    int chests = 0;
};

// Each position draws a kind by the counts still left (chests, gems, bombs, gold in that order
// on the roll), so the order holds exactly the counts, in a random order, and every kind can be
// drawn however small its share. Counts below 0 count as 0.
std::vector<DropItemType> drawDropOrder(const DropCounts& counts);
