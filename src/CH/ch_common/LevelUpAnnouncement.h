#pragma once

// What the level-up page announces for a newly reached player level.

#include "common/logic/define/FunctionPage.h"

#include <optional>
#include <string>

struct FunctionAnnouncement {
    // The feature page the go-to button opens, if any.
    std::optional<FunctionPage> page;
    // Colour markup, shown as rich text.
    std::string text;
    // The go-to button's image, if any.
    std::optional<std::string> image;

    friend bool operator==(const FunctionAnnouncement&, const FunctionAnnouncement&) = default;
};

// Levels 2 to 31, 35, 40, 45 and 50 have their own announcement; every other level gets
// the training reminder.
FunctionAnnouncement ch_getNewFunctionDescribe(int level);
