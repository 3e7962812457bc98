/*
 * Cuts a configuration text into lines and a header line into entries, all as views into the
 * caller's buffer, which must outlive them. cutConfigLines walks from LF to LF, has afterLastBreak
 * trim what precedes a CR LF, and ends by letting warnAboutUnreadTail log what was left over.
 * headerEntries stands apart and works on one line at a time.
 */
#include "common/dataLoader/ConfigLines.h"

#include "platform/host/core/Log.h"

#include <cstring>
#include <string>

namespace {

// Only what follows the last CR or "^" of a piece is its line (bare LFs are handled by the caller).
std::string_view afterLastBreak(std::string_view piece) {
    for (std::size_t i = piece.size(); i-- > 0;) {
        if (piece[i] == '\r' || piece[i] == '^') {
            return piece.substr(i + 1);
        }
    }
    return piece;
}

void warnAboutUnreadTail(std::string_view text, std::size_t tailStart, std::size_t lineCount,
                         std::string_view fileName) {
    if (tailStart >= text.size()) {
        return;
    }
    std::string file(fileName);
    if (lineCount == 0 && text.find('\n') != std::string_view::npos) {
        host::logLine(file + ": the line ends are LF only, so the table has no lines (save it with CR LF)");
        return;
    }
    host::logLine(file + ": line " + std::to_string(lineCount + 1) +
                  " does not end with CR LF and is not read");
}

} // namespace

std::vector<std::string_view> cutConfigLines(std::string_view text, std::string_view fileName) {
    std::vector<std::string_view> lines;
    const char* data = text.data();
    std::size_t pieceStart = 0; // where the next piece begins
    std::size_t lineStart = 0;  // after the last bare LF of the piece so far
    // In "a\nb^c\r\n" the LF at 1 only moves lineStart to 2; the LF at 6 follows a CR, so "b^c" is
    // cut and trimmed to "c".
    while (lineStart < text.size()) {
        const void* found = std::memchr(data + lineStart, '\n', text.size() - lineStart);
        if (!found) {
            break;
        }
        std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        // The first test keeps lf - 1 inside the current piece and stops it from wrapping when the
        // text begins with LF. An empty line is still pushed, so index + 1 is the line number.
        if (lf > pieceStart && data[lf - 1] == '\r') {
            lines.push_back(afterLastBreak(text.substr(lineStart, lf - 1 - lineStart)));
            pieceStart = lf + 1;
        }
        lineStart = lf + 1;
    }
    warnAboutUnreadTail(text, pieceStart, lines.size(), fileName);
    return lines;
}

std::vector<std::string_view> headerEntries(std::string_view line) {
    std::vector<std::string_view> entries;
    std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) {
        std::size_t comma = line.find(',', hash + 1);
        if (comma != std::string_view::npos && comma > hash + 1) {
            entries.push_back(line.substr(hash + 1, comma - hash - 1));
        }
    }
    // "#int,string,,bool" gives int from the block above, then string and bool here. The empty
    // entry takes no place, so bool is entry 2, not 3.
    for (std::size_t comma = line.find(','); comma != std::string_view::npos;) {
        std::size_t next = line.find(',', comma + 1);
        std::size_t end = next == std::string_view::npos ? line.size() : next;
        if (end > comma + 1) {
            entries.push_back(line.substr(comma + 1, end - comma - 1));
        }
        comma = next;
    }
    return entries;
}
