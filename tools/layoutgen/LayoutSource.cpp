/*
 * Turns the indented text of a layout source into a tree of widgets with parsed property values,
 * or into a list of errors. The text is first cut into a tree of token lines, then walked once
 * from top to bottom, so a part has to be defined or imported above the line that uses it. Parts,
 * imported names and the header gather in one parser object as the walk goes on, and a part is
 * copied into the tree wherever it is used. Errors are collected rather than thrown, so one run
 * can report several, and a single one is enough to withhold the layout.
 */
#include "tools/layoutgen/LayoutSource.h"

#include "common/json/Utf8.h"

#include <algorithm>
#include <map>
#include <set>

namespace layoutgen {
namespace {

// The reader leaves out widgets nested deeper than this; a source may not ask for them.
constexpr int kMaxDepth = 64;

// A node of the line tree. An unbroken line has at least one token, because its text starts at a
// non-blank character, so tokens.front() may be read. A broken line may have none, so test
// `broken` before touching the tokens.
struct Line {
    std::string where;
    std::size_t indent = 0;
    std::vector<std::string> tokens; // quotes removed, escapes resolved
    std::vector<Line> children;
    bool broken = false; // reported already
};

// Holds the state of one parse. Both references handed to the constructor are kept, not copied, so
// the error list and the parts reader must outlive the object.
class Parser {
public:
    Parser(std::vector<std::string>& errors, const PartsReader& readParts)
        : errors_(errors), readParts_(readParts) {}

    std::optional<LayoutSource> layoutFile(std::string_view text, const std::string& file) {
        std::optional<LayoutSource> layout;
        bool seenHeader = false;
        for (const Line& line : lines(text, file)) {
            if (line.broken) {
                continue;
            }
            const std::string& word = line.tokens.front();
            const bool directive = word == "import" || word == "define" || word == "layout";
            // A root that failed to parse also sets `layout`, so a directive after it is still
            // reported here.
            if (directive && layout) {
                error(line.where, "import, define and layout lines come before the root widget");
            } else if (word == "import") {
                importParts(line);
            } else if (word == "define") {
                define(line);
            } else if (word == "layout") {
                if (seenHeader) {
                    error(line.where, "the layout line comes once");
                    continue;
                }
                seenHeader = true;
                header_ = headerOf(line);
            } else if (layout) {
                error(line.where, "a layout has one root widget; indent this line under it");
            } else if (auto root = widget(line, "")) {
                // The header is copied in at this moment, which works because a layout line below
                // the root is refused above.
                layout = LayoutSource{header_, std::move(*root)};
            } else {
                // Reported; an empty root keeps a second root line from being taken for it.
                layout = LayoutSource{};
            }
        }
        // Together with the return below, this keeps the result and the errors exclusive: either
        // there is a layout and no error, or no layout and at least one error. A source of blank
        // lines and comments ends here.
        if (!layout && errors_.empty()) {
            errors_.push_back(file + ": no root widget");
        }
        if (layout && errors_.empty()) {
            checkDepth(layout->root, 0);
        }
        return errors_.empty() ? layout : std::nullopt;
    }

private:
    void error(const std::string& where, const std::string& reason) {
        errors_.push_back(where + ": " + reason);
    }

    // Splits the text into lines of tokens and nests them by indentation.
    std::vector<Line> lines(std::string_view text, const std::string& file) {
        std::vector<Line> top;
        // The open lines, outermost first; each keeps the indentation of its children.
        struct Open {
            Line* line;
            std::optional<std::size_t> childIndent;
        };
        std::vector<Open> open;
        std::size_t number = 0;
        // `<=` lets a text that ends in a newline give one last empty line, which is skipped as
        // blank. Without a final newline, `end` becomes the text size, so `start` passes it and
        // the loop stops.
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            std::string_view raw = text.substr(start, end - start);
            start = end + 1;
            ++number;
            if (!raw.empty() && raw.back() == '\r') {
                raw.remove_suffix(1);
            }
            const std::string where = file + ":" + std::to_string(number);
            const std::size_t indent = raw.find_first_not_of(" \t");
            // Tested before the encoding and tab checks, so a comment line may hold any bytes and
            // any indentation. A # further along a line is an ordinary character.
            if (indent == std::string_view::npos || raw[indent] == '#') {
                continue;
            }
            if (!isValidUtf8(raw)) {
                error(where, "not UTF-8");
                continue;
            }
            if (raw.substr(0, indent).find('\t') != std::string_view::npos) {
                error(where, "indent with spaces, not tabs");
                continue;
            }
            // Closes the lines that can't be the parent, leaving the nearest one with a smaller
            // indentation on top. With lines open at 0, 4 and 8, a new line at 4 closes 8 and 4
            // and becomes a child of the line at 0.
            while (!open.empty() && open.back().line->indent >= indent) {
                open.pop_back();
            }
            if (open.empty() && indent != 0) {
                error(where, "the indentation matches no line above");
                continue;
            }
            if (!open.empty()) {
                // The first child sets the indentation for its siblings. After a child at 4, a
                // line at 2 under the same parent is refused, though it is deeper than the parent.
                std::optional<std::size_t>& siblings = open.back().childIndent;
                if (!siblings) {
                    siblings = indent;
                }
                if (indent != *siblings) {
                    error(where, "the indentation matches no line above");
                    continue;
                }
            }
            Line line{where, indent, {}, {}, false};
            // A line that does not tokenize still takes its children, so they report nothing more.
            line.broken = !tokenize(raw.substr(indent), where, line.tokens);
            std::vector<Line>& into = open.empty() ? top : open.back().line->children;
            into.push_back(std::move(line));
            // The pointer stays good while the line is open: its vector grows again only after a
            // sibling has closed it, and the loop above pops it before that push.
            open.push_back({&into.back(), std::nullopt});
        }
        return top;
    }

    // Splits at blanks outside quotes. Quotes may open in the middle of a token and are dropped,
    // so `text="Play now"` gives the one token `text=Play now`. Inside quotes a backslash is
    // special only before a quote, a backslash or n; elsewhere it stays as written.
    bool tokenize(std::string_view text, const std::string& where, std::vector<std::string>& out) {
        std::string current;
        // Kept apart from `current` being empty, so that `""` still gives an empty token.
        bool inToken = false;
        bool quoted = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (quoted) {
                if (c == '"') {
                    quoted = false;
                } else if (c == '\\' && i + 1 < text.size() &&
                           (text[i + 1] == '"' || text[i + 1] == '\\' || text[i + 1] == 'n')) {
                    current += text[i + 1] == 'n' ? '\n' : text[i + 1];
                    ++i;
                } else {
                    current += c;
                }
            } else if (c == ' ' || c == '\t') {
                if (inToken) {
                    out.push_back(std::move(current));
                    current = {};
                    inToken = false;
                }
            } else {
                inToken = true;
                if (c == '"') {
                    quoted = true;
                } else {
                    current += c;
                }
            }
        }
        if (quoted) {
            error(where, "a quoted value is not closed");
            return false;
        }
        if (inToken) {
            out.push_back(std::move(current));
        }
        return true;
    }

    void importParts(const Line& line) {
        if (line.tokens.size() != 2 || !line.children.empty()) {
            error(line.where, "write import <name>, for the parts of <name>.parts");
            return;
        }
        const std::string& name = line.tokens[1];
        // Calling an empty std::function throws, so without a reader an import is reported as a
        // missing file instead.
        std::optional<PartsFile> parts = readParts_ ? readParts_(name) : std::nullopt;
        if (!parts) {
            error(line.where, "no parts file \"" + name + ".parts\"");
            return;
        }
        if (!imported_.insert(name).second) {
            error(line.where, "\"" + name + "\" is imported already");
            return;
        }
        // Uses the parts file's own name, so its errors point into that file. They land in the
        // same list and fail the source that imports it.
        for (const Line& partLine : lines(parts->text, parts->file)) {
            if (partLine.broken) {
                continue;
            }
            if (partLine.tokens.front() == "define") {
                define(partLine);
            } else {
                error(partLine.where, "a parts file holds only define lines");
            }
        }
    }

    void define(const Line& line) {
        if (line.tokens.size() < 3) {
            error(line.where, "write define <Name> <kind or part> [key=value ...]");
            return;
        }
        const std::string& name = line.tokens[1];
        // The capital letter keeps part names apart from the lower-case words import, define and
        // layout, and from the element types text and image.
        if (name.empty() || name.front() < 'A' || name.front() > 'Z' ||
            name.find_first_of("=@/") != std::string::npos) {
            error(line.where, "a part's name starts with a capital letter and holds no =, @ or /");
            return;
        }
        if (isWidgetKind(name) || parts_.contains(name)) {
            error(line.where, "\"" + name + "\" is already a " + (isWidgetKind(name) ? "kind" : "part"));
            return;
        }
        // The kind is token 2, after `define` and the name. The part is stored only once its
        // widget is built, so it can't contain itself, and a definition that fails leaves the name
        // unknown to later lines.
        if (auto w = widget(line, "", 2, false)) {
            parts_.emplace(name, std::move(*w));
        }
    }

    std::vector<Property> headerOf(const Line& line) {
        static const PropertySpec design{"design", ValueForm::Size};
        std::vector<Property> out;
        for (std::size_t i = 1; i < line.tokens.size(); ++i) {
            // Shares the token parsing with widgets but accepts the single key `design`, which may
            // carry a variant like other properties.
            property(
                line.tokens[i], line.where, "the layout line",
                [](std::string_view key) { return key == "design" ? &design : nullptr; }, out);
        }
        if (!line.children.empty()) {
            error(line.children.front().where, "the layout line has nothing below it");
        }
        return out;
    }

    // Adds the property a "key[@variant]=value" token gives, or reports why it gives none.
    template <typename Find>
    bool property(const std::string& token, const std::string& where, const std::string& owner, Find find,
                  std::vector<Property>& out) {
        // The first = ends the key, so a value may hold more of them: `text=a=b` gives the key
        // `text` and the value `a=b`. The callers ignore the result and go on, so one line can
        // report several bad tokens.
        const std::size_t eq = token.find('=');
        if (eq == std::string::npos || eq == 0) {
            error(where, "\"" + token + "\" is not key=value");
            return false;
        }
        std::string key = token.substr(0, eq);
        std::string variant;
        // Searched in the key alone, so an @ in the value is left as it is. `size@ipad` splits
        // into `size` and `ipad`; a bare `size@` is refused, as the empty variant is not in
        // kVariants.
        if (const std::size_t at = key.find('@'); at != std::string::npos) {
            variant = key.substr(at + 1);
            key.resize(at);
            if (std::find(std::begin(kVariants), std::end(kVariants), variant) == std::end(kVariants)) {
                error(where, "unknown variant \"" + variant + "\" (ipad or iphone4)");
                return false;
            }
        }
        const PropertySpec* spec = find(key);
        if (spec == nullptr) {
            error(where, "unknown property \"" + key + "\" for " + owner);
            return false;
        }
        std::string reason;
        std::optional<Json> value = parseValue(*spec, std::string_view(token).substr(eq + 1), reason);
        if (!value) {
            error(where, "\"" + key + "\" must be " + reason);
            return false;
        }
        out.push_back({std::move(key), std::move(variant), std::move(*value)});
        return true;
    }

    // The widget of a line and the lines below it. `first` is the token with the kind;
    // `named` whether a name may follow it (not on a define line, nor for an element).
    std::optional<SourceWidget> widget(const Line& line, const std::string& parentKind, std::size_t first = 0,
                                       bool named = true) {
        if (line.broken) {
            return std::nullopt;
        }
        const std::string& word = line.tokens[first];
        SourceWidget w;
        if (auto part = parts_.find(word); part != parts_.end()) {
            // A full copy, so changes made by this line don't reach the stored part or its other
            // uses.
            w = part->second;
        } else if (isWidgetKind(word) || (parentKind == "RichText" && isElementType(word))) {
            w.kind = word;
        } else {
            error(line.where, isElementType(word) ? "\"" + word + "\" elements belong in a RichText"
                                                  : "unknown kind or part \"" + word + "\"");
            return std::nullopt;
        }
        // Only the top widget of a part takes the place of use; the children copied with it keep
        // their places in the definition.
        w.where = line.where;
        if (parentKind == "RichText" && !isElementType(w.kind)) {
            error(line.where, "a RichText holds only text and image elements");
            return std::nullopt;
        }
        // Compares the resolved kind, not the word written, so a part built on a Panel is accepted
        // as a page.
        if (parentKind == "PageView" && w.kind != "Panel") {
            error(line.where, "a PageView holds only panels, each one page");
            return std::nullopt;
        }
        const bool element = isElementType(w.kind);
        std::size_t i = first + 1;
        // A token without = right after the kind is the name. Quotes are already gone here, so a
        // quoted word that holds an = counts as a property. Later tokens without = are reported as
        // not key=value.
        if (i < line.tokens.size() && line.tokens[i].find('=') == std::string::npos) {
            if (!named || element) {
                error(line.where, element ? "an element has no name"
                                          : "a part has no widget name; give it where the part is used");
                return std::nullopt;
            }
            w.name = line.tokens[i++];
            if (w.name.find('/') != std::string::npos) {
                error(line.where, "a name holds no /, which separates the names of a path");
                return std::nullopt;
            }
        }
        const std::string owner = element ? "a " + w.kind + " element" : w.kind;
        std::vector<Property> own;
        for (; i < line.tokens.size(); ++i) {
            property(
                line.tokens[i], line.where, owner,
                [&](std::string_view key) { return findProperty(w.kind, key); }, own);
        }
        // The variant counts too: `size` and `size@ipad` may stand on one line, but two plain
        // `size` values may not.
        for (std::size_t a = 0; a < own.size(); ++a) {
            for (std::size_t b = 0; b < a; ++b) {
                if (own[a].key == own[b].key && own[a].variant == own[b].variant) {
                    error(line.where, "\"" + own[a].key + "\" is given twice");
                }
            }
        }
        // A property given here replaces the part's, on every device.
        std::erase_if(w.properties, [&](const Property& p) {
            // Compares keys without variants. If the part has `size` and `size@ipad`, a line
            // giving either one drops both, so a line that needs the two values has to write both.
            return std::any_of(own.begin(), own.end(), [&](const Property& o) { return o.key == p.key; });
        });
        w.properties.insert(w.properties.end(), own.begin(), own.end());
        if (element && !line.children.empty()) {
            error(line.children.front().where, "an element has nothing below it");
            return std::nullopt;
        }
        // Children are added after those the part brought along. One that fails is reported and
        // left out while its siblings are still checked. Passing the resolved kind lets a part
        // built on a RichText take elements.
        for (const Line& child : line.children) {
            if (auto c = widget(child, w.kind)) {
                w.children.push_back(std::move(*c));
            }
        }
        return w;
    }

    // Parts nest too, so the depth is known only once the tree is whole.
    void checkDepth(const SourceWidget& w, int depth) {
        // The root is at depth 0, so depth 64 passes and 65 is reported. A part used at depth 40
        // with a child 30 levels down reaches 70. Returning here gives one message per branch
        // instead of one for each widget below.
        if (depth > kMaxDepth) {
            error(w.where, "widgets nested deeper than " + std::to_string(kMaxDepth));
            return;
        }
        for (const SourceWidget& child : w.children) {
            checkDepth(child, depth + 1);
        }
    }

    std::vector<std::string>& errors_;
    const PartsReader& readParts_;
    // Parts by name, already expanded, from imports and the source's own define lines alike, so a
    // name can be defined once across them all.
    std::map<std::string, SourceWidget, std::less<>> parts_;
    std::set<std::string> imported_;
    // Empty until a layout line is read, then kept for the root that follows.
    std::vector<Property> header_;
};

} // namespace

ParsedSource parseSource(std::string_view text, const std::string& file, const PartsReader& readParts) {
    ParsedSource out;
    // A new parser for each call, so parts and imports don't carry over from one source to the
    // next. It writes straight into `out.errors`.
    Parser parser(out.errors, readParts);
    out.layout = parser.layoutFile(text, file);
    return out;
}

} // namespace layoutgen
