#pragma once

// Text measuring. Labels ask the installed measurer for their size; the default is the
// headless one, with fixed metrics so that layout arithmetic can be tested:
//   - a code point below U+0080 advances half the font size, any other one the full size
//     (an invalid UTF-8 byte counts as one full-width character);
//   - a line is one font size high; "\n" starts a new line;
//   - with a wrap width above 0, lines break as wrapLines says.
// The SDL2 backend installs a measurer with real glyph metrics.

#include "platform/engine/Geometry.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size of the laid-out text: the widest line by the number of lines.
    virtual Size measure(std::string_view utf8, std::string_view font, double fontSize,
                         double wrapWidth) const = 0;
};

class FixedTextMetrics : public TextMeasurer {
public:
    Size measure(std::string_view utf8, std::string_view font, double fontSize,
                 double wrapWidth) const override;
};

// The UTF-8 sequence at the start of a non-empty text: its code point and its bytes. An
// invalid byte counts as a sequence of one, U+FFFD, as the metrics count it.
struct Utf8Sequence {
    char32_t codePoint = 0;
    std::size_t length = 1;
};
Utf8Sequence utf8Decode(std::string_view s);
std::size_t utf8SequenceLength(std::string_view s);

// The lines of a text: it breaks at each "\n" and, with a wrap width above 0, wherever a
// line would pass that width: after the last word that fits (words end at spaces and on either
// side of a character of a script written without spaces, such as Chinese), or, when even the
// first word does not fit, before the character that would pass it (a line holds at least
// one). The spaces at a wrap are dropped. `width` measures a piece of one line.
std::vector<std::string_view> wrapLines(std::string_view utf8, double wrapWidth,
                                        const std::function<double(std::string_view)>& width);

// The installed measurer; setting nullptr restores the headless one.
const TextMeasurer& textMeasurer();
void setTextMeasurer(const TextMeasurer* measurer);

} // namespace engine
