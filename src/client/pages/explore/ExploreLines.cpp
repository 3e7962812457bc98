#include "client/pages/explore/ExploreLines.h"

#include "CH/ch_activity/Draw.h"
#include "common/logic/config/GameData.h"

#include <algorithm>
#include <vector>

const DialogueRow* chooseExploreLine(bool noCountLeft) {
    const int first = noCountLeft ? kExploreNoCountFirstLine : kExploreFirstLine;
    const int end = noCountLeft ? kExploreFirstLine : kExploreLinesEnd;
    std::vector<const DialogueRow*> lines;
    for (const DialogueRow& row : g_dialogueConfig) {
        if (row.id >= first && row.id < end) {
            lines.push_back(&row);
        }
    }
    // By id, so a scripted draw names the same line whatever the table's file order.
    std::ranges::sort(lines, {}, &DialogueRow::id);
    return getRandomID(lines).value_or(nullptr);
}

bool isLeadLine(const DialogueRow& line) {
    return line.id < kExploreFirstLine;
}
