/*
 * Walks UTF-8 text one sequence at a time, letting the engine's sequence length decide each step.
 */
#include "platform/ui/Utf8.h"

#include "platform/engine/TextMetrics.h"

namespace ui {

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    while (!text.empty()) {
        text.remove_prefix(engine::utf8SequenceLength(text));
        ++n;
    }
    return n;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < count && at < text.size(); ++i) {
        at += engine::utf8SequenceLength(text.substr(at));
    }
    // The result is a view into the caller's text: "éa" with a count of 1 gives at = 2, the two
    // bytes of "é".
    return text.substr(0, at);
}

} // namespace ui
