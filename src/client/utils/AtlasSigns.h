#pragma once

// The sign cells of the digit atlases that start at "/" (the shared number font of the
// layouts): the cells after "9" each draw one sign, so a label writes the cell's character
// where the player must read the sign. One cell per sign, so no two screens disagree on what
// a cell shows.

#include <string>
#include <string_view>

enum class AtlasSign : char {
    Colon = ':',        // between a clock's hours, minutes and seconds
    Percent = ';',      // after a percentage
    TenThousands = '<', // after a number shortened to its ten-thousands
    Vip = '=',          // before a VIP level
    Plus = '>',         // before a bonus or a grade
    Point = '?',        // the decimal point: "." lies before "/", outside the atlas
    Times = '@',        // before a count
};

inline std::string atlasSign(AtlasSign sign) {
    return std::string(1, static_cast<char>(sign));
}

// A number written for the atlas: its decimal point in the point cell.
inline std::string atlasNumber(std::string_view number) {
    std::string shown(number);
    for (char& c : shown) {
        if (c == '.') {
            c = static_cast<char>(AtlasSign::Point);
        }
    }
    return shown;
}
