#pragma once

// A clan row (ui_list_bangpai) as the clan list and the ranking and search pop-up draw it, the
// clan picture files, and the stacking of rows from the top of a scroll list.

#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

#include <cstdint>
#include <string>
#include <vector>

#include <faction.pb.h>

using FactionListEntry = FactionListEntryMsg;

inline constexpr const char* kClanRowLayout = "res/UI/ui_list_bangpai.json";
inline constexpr const char* kOwnClanPicture = "faction.jpg";

// "faction", the id and ".jpg": another clan's picture file.
std::string clanPictureFile(std::int64_t clanID);

// A new row with the clan's name, members and cap, level and founder; the place, the
// construction progress and the join button as the list kind wants them are the caller's.
ui::WidgetPtr makeClanRow(const FactionListEntry& entry, const std::string& pictureFile);

// Empties the list and scrolls it to the top, then stacks the rows from the top in order, named
// "row1", "row2", ...
void stackClanRows(ui::ScrollView& list, const std::vector<ui::WidgetPtr>& rows);
