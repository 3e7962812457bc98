#pragma once

// Colour markup: shown text made of runs, each a colour code ("#" and eight hexadecimal
// digits: alpha, red, green, blue, as in "#FFFFFF00") followed by its text up to the next
// "#" or the end. Text outside runs is dropped (before the first run; a "#" without eight
// hexadecimal digits and what follows it up to the next run); a code directly followed by
// "#" has no text and is dropped. A string without any run is shown whole, in black.

#include "platform/engine/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A string in that format.
using ColorMarkup = std::string;

struct ColorCode {
    engine::Color3 color{0, 0, 0};
    double opacity = 255;

    friend bool operator==(const ColorCode&, const ColorCode&) = default;
};

struct MarkupRun {
    ColorCode code;
    std::string text;

    friend bool operator==(const MarkupRun&, const MarkupRun&) = default;
};

// Exactly eight hexadecimal digits (either case), alpha first; anything else gives nothing.
std::optional<ColorCode> parseColorCode(std::string_view digits);

// The runs of the markup, in order; empty when it holds none.
std::vector<MarkupRun> parseColorMarkup(std::string_view markup);
// What is shown: the runs, or the whole text as one black, opaque run when there is none.
std::vector<MarkupRun> shownMarkupRuns(std::string_view markup);

// A text that a player or the server wrote, made safe to put inside markup: every "#"
// becomes the full-width "＃", so the text can neither start a colour code nor end the run
// it sits in.
std::string escapeColorMarkup(std::string_view text);
