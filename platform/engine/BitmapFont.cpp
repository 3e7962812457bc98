/*
 * Turns a text font descriptor into a BitmapFont and keeps the results by path.
 * BitmapFontCache::font resolves the path, reads the text and passes it with a page loader to
 * parseBitmapFont, where a Parser splits each line through DescriptorLine. Pages are loaded, and
 * glyphs checked against them, only after the last line has been read, so a char line may come
 * before the page it names. A fault in the font as a whole gives no font, while a broken char or
 * kerning line costs only itself. The lookups then work on the finished font.
 */
#include "platform/engine/BitmapFont.h"

#include "platform/engine/TextureCache.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// The highest code point Unicode defines; chars and kernings beyond it are left out.
constexpr char32_t kLastCodePoint = 0x10FFFF;
// More pages than any font needs; keeps a broken count from reserving memory.
constexpr int kMaxPages = 256;

// One descriptor line: its tag and key=value pairs.
class DescriptorLine {
public:
    // Splits the line in one pass. The tag, keys and values are views into the line, so this
    // object must not outlive the text. For example, page id=0 file="a b.png" gives the tag page,
    // id as 0 and file as a b.png; the quotes let a value hold spaces.
    explicit DescriptorLine(std::string_view line) {
        std::size_t at = 0;
        skipSpaces(line, at);
        const std::size_t tagEnd = line.find_first_of(" \t", at);
        tag_ = line.substr(at, tagEnd == std::string_view::npos ? line.size() - at : tagEnd - at);
        at += tag_.size();
        // The comma runs skipSpaces before each test, so trailing blanks end the loop instead of
        // adding an empty pair.
        while (skipSpaces(line, at), at < line.size()) {
            const std::size_t keyEnd = line.find_first_of("= \t", at);
            const std::string_view key =
                line.substr(at, keyEnd == std::string_view::npos ? line.size() - at : keyEnd - at);
            at += key.size();
            std::string_view value;
            // A key without "=" is still listed, with an empty value, which number() treats like
            // an absent one.
            if (at < line.size() && line[at] == '=') {
                ++at;
                if (at < line.size() && line[at] == '"') {
                    const std::size_t close = line.find('"', at + 1);
                    const std::size_t end = close == std::string_view::npos ? line.size() : close;
                    value = line.substr(at + 1, end - at - 1);
                    // Steps over the closing quote. Without one, the value runs to the end of the
                    // line and the position lands one past it, which the loop test and skipSpaces
                    // both take as the end.
                    at = end + 1;
                } else {
                    const std::size_t end = line.find_first_of(" \t", at);
                    value = line.substr(at, end == std::string_view::npos ? line.size() - at : end - at);
                    at += value.size();
                }
            }
            pairs_.emplace_back(key, value);
        }
    }

    std::string_view tag() const { return tag_; }
    // When a key is repeated, its first value counts.
    std::optional<std::string_view> text(std::string_view key) const {
        for (const auto& [k, v] : pairs_) {
            if (k == key) {
                return v;
            }
        }
        return std::nullopt;
    }
    // Nothing when the key is absent or not a whole number.
    std::optional<int> number(std::string_view key) const {
        const std::optional<std::string_view> v = text(key);
        int n = 0;
        if (!v || v->empty()) {
            return std::nullopt;
        }
        // The whole value must be used up: "12px" and "1.5" give nothing, and so does a number too
        // large for an int.
        const auto [end, error] = std::from_chars(v->data(), v->data() + v->size(), n);
        if (error != std::errc() || end != v->data() + v->size()) {
            return std::nullopt;
        }
        return n;
    }

private:
    static void skipSpaces(std::string_view line, std::size_t& at) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
    }

    std::string_view tag_;
    std::vector<std::pair<std::string_view, std::string_view>> pairs_;
};

// A char line held back until the pages are loaded, with its line number so that a later log line
// can still name it.
struct CharLine {
    std::size_t lineNumber = 0;
    char32_t id = 0;
    BitmapGlyph glyph;
};

// Reads one descriptor. It holds only a reference to the page loader, which must outlive it.
class Parser {
public:
    Parser(std::string_view file, const BitmapPageLoader& loadPage) : file_(file), loadPage_(loadPage) {}

    std::optional<BitmapFont> parse(std::string_view text) {
        BitmapFont font;
        font.file = file_;
        std::optional<int> lineHeight;
        std::optional<int> base;
        std::optional<int> pageCount;
        std::map<int, std::string> pageFiles;
        std::vector<CharLine> chars;
        std::size_t lineNumber = 0;
        while (!text.empty()) {
            ++lineNumber;
            const std::size_t end = text.find('\n');
            // On a last line without a newline, end is npos and substr takes all that is left.
            const DescriptorLine line(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (line.tag() == "info") {
                const int size = line.number("size").value_or(0);
                // Negated as a double because the lowest int has no positive counterpart; size=-32
                // gives 32. A missing size becomes 0 and is replaced by the line height after the
                // loop.
                font.size = size < 0 ? -static_cast<double>(size) : size;
            } else if (line.tag() == "common") {
                lineHeight = line.number("lineHeight");
                base = line.number("base");
                pageCount = line.number("pages");
                if (!lineHeight || *lineHeight <= 0) {
                    return refuse(lineNumber, "\"lineHeight\" must be a whole number above 0");
                }
                if (pageCount && (*pageCount < 1 || *pageCount > kMaxPages)) {
                    return refuse(lineNumber, "\"pages\" out of range");
                }
            } else if (line.tag() == "page") {
                const std::optional<int> id = line.number("id");
                const std::optional<std::string_view> page = line.text("file");
                if (!id || *id < 0 || *id >= kMaxPages || !page || page->empty()) {
                    return refuse(lineNumber, "a page needs an id and a file");
                }
                if (!pageFiles.emplace(*id, std::string(*page)).second) {
                    return refuse(lineNumber, "page " + std::to_string(*id) + " given twice");
                }
            } else if (line.tag() == "char") {
                // Only the line's own values are checked here; whether the glyph fits its page is
                // decided in addGlyph.
                if (std::optional<CharLine> c = readChar(line, lineNumber)) {
                    chars.push_back(*c);
                }
            } else if (line.tag() == "kerning") {
                readKerning(line, lineNumber, font);
            }
        }
        if (!lineHeight) {
            return refuse(0, "no \"common\" line");
        }
        font.lineHeight = *lineHeight;
        font.base = base.value_or(*lineHeight);
        if (font.size <= 0) {
            font.size = font.lineHeight;
        }
        // Without a page count the number of page lines stands in. The loop needs the ids 0 to
        // pages - 1 without a gap: two page lines with ids 0 and 2 are refused because page 1 is
        // missing. Pages with ids at or above a given count are not loaded.
        const int pages = pageCount.value_or(static_cast<int>(pageFiles.size()));
        if (pageFiles.empty()) {
            return refuse(0, "no pages");
        }
        for (int id = 0; id < pages; ++id) {
            const auto it = pageFiles.find(id);
            if (it == pageFiles.end()) {
                return refuse(0, "page " + std::to_string(id) + " missing");
            }
            TexturePtr texture = loadPage_(it->second);
            if (!texture || texture->placeholder) {
                return refuse(0, "page " + std::to_string(id) + " not readable: " + it->second);
            }
            // Added in id order, so that a page's index in the vector is its id; addGlyph relies
            // on this.
            font.pages.push_back(std::move(texture));
        }
        for (const CharLine& c : chars) {
            addGlyph(c, font);
        }
        return font;
    }

private:
    // Line numbers start at 1, so 0 marks a problem that belongs to no single line, and the number
    // is left out.
    void report(std::size_t lineNumber, const std::string& problem) const {
        std::string line = "bitmap font " + file_;
        if (lineNumber > 0) {
            line += ':';
            line += std::to_string(lineNumber);
        }
        line += ": ";
        line += problem;
        host::logLine(line);
    }
    std::nullopt_t refuse(std::size_t lineNumber, const std::string& problem) const {
        report(lineNumber, problem);
        return std::nullopt;
    }

    std::optional<CharLine> readChar(const DescriptorLine& line, std::size_t lineNumber) const {
        const std::optional<int> id = line.number("id");
        const std::optional<int> x = line.number("x");
        const std::optional<int> y = line.number("y");
        const std::optional<int> w = line.number("width");
        const std::optional<int> h = line.number("height");
        const std::optional<int> advance = line.number("xadvance");
        if (!id || !x || !y || !w || !h || !advance) {
            report(lineNumber, "a char needs id, x, y, width, height and xadvance as whole numbers");
            return std::nullopt;
        }
        // The sign is tested before the cast, which would turn a negative id into a huge code
        // point. A width or height of 0 passes: such a glyph draws nothing but still moves the
        // pen, as a space does.
        if (*id < 0 || static_cast<char32_t>(*id) > kLastCodePoint || *x < 0 || *y < 0 || *w < 0 || *h < 0 ||
            *advance < 0) {
            report(lineNumber, "char " + std::to_string(*id) + " out of range");
            return std::nullopt;
        }
        // Offsets and page are optional and default to 0. The page number is still unchecked at
        // this point.
        return CharLine{lineNumber, static_cast<char32_t>(*id),
                        BitmapGlyph{*x, *y, *w, *h, line.number("xoffset").value_or(0),
                                    line.number("yoffset").value_or(0), *advance,
                                    line.number("page").value_or(0)}};
    }

    void readKerning(const DescriptorLine& line, std::size_t lineNumber, BitmapFont& font) const {
        const std::optional<int> first = line.number("first");
        const std::optional<int> second = line.number("second");
        const std::optional<int> amount = line.number("amount");
        if (!first || !second || !amount || *first < 0 || *second < 0 ||
            static_cast<char32_t>(*first) > kLastCodePoint ||
            static_cast<char32_t>(*second) > kLastCodePoint) {
            report(lineNumber, "a kerning needs first, second and amount as whole numbers");
            return;
        }
        // A pair given again takes the last amount, whereas addGlyph keeps the first glyph of a
        // code point.
        font.setKerning(static_cast<char32_t>(*first), static_cast<char32_t>(*second), *amount);
    }

    void addGlyph(const CharLine& c, BitmapFont& font) const {
        const BitmapGlyph& g = c.glyph;
        const std::string name = "char " + std::to_string(c.id);
        if (g.page < 0 || static_cast<std::size_t>(g.page) >= font.pages.size()) {
            report(c.lineNumber, name + " is on page " + std::to_string(g.page) + ", which does not exist");
            return;
        }
        // A glyph may touch the page's edge: on a page 256 wide, x 250 with width 6 fits and width
        // 7 does not.
        const Size page = font.pages[static_cast<std::size_t>(g.page)]->size;
        // In 64 bits, so that x + width cannot overflow.
        if (static_cast<std::int64_t>(g.x) + g.width > page.width ||
            static_cast<std::int64_t>(g.y) + g.height > page.height) {
            report(c.lineNumber, name + " lies outside its page");
            return;
        }
        if (!font.glyphs.emplace(c.id, g).second) {
            report(c.lineNumber, name + " given twice");
        }
    }

    std::string file_;
    const BitmapPageLoader& loadPage_;
};

} // namespace

// The pointer leads into the font's own map, so it holds only while the font lives and the entry
// is not erased.
const BitmapGlyph* BitmapFont::glyph(char32_t codePoint) const {
    const auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
    // Spares the map search in a font without kerning, since layout asks for each pair of
    // neighbours on a line.
    if (kerning_.empty()) {
        return 0;
    }
    const auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

void BitmapFont::setKerning(char32_t first, char32_t second, int amount) {
    kerning_[{first, second}] = amount;
}

int BitmapFont::advance(char32_t codePoint) const {
    if (const BitmapGlyph* g = glyph(codePoint)) {
        return g->xadvance;
    }
    if (reportedMissing_.insert(codePoint).second) {
        char hex[16];
        // Padded to at least four hex digits, so the euro sign shows as U+20AC. Even eight digits
        // fit the buffer.
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
        host::logLine("bitmap font " + file + ": no glyph for " + hex);
    }
    // Looked up with glyph() and not with advance(), which would call itself without end in a font
    // that has no space.
    const BitmapGlyph* space = glyph(U' ');
    return space != nullptr ? space->xadvance : 0;
}

std::optional<BitmapFont> parseBitmapFont(std::string_view text, std::string_view file,
                                          const BitmapPageLoader& loadPage) {
    return Parser(file, loadPage).parse(text);
}

BitmapFontCache& BitmapFontCache::instance() {
    static BitmapFontCache cache;
    return cache;
}

std::shared_ptr<const BitmapFont> BitmapFontCache::font(std::string_view path) {
    const std::string full = host::fileUtils().fullPathForFilename(path);
    // Spellings that resolve to the same file share one font, whose log lines name the spelling
    // asked for first. When nothing resolves, the path as given is the key, so that the failure
    // can be stored too.
    const std::string key = full.empty() ? std::string(path) : full;
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    std::shared_ptr<const BitmapFont> font;
    const std::optional<std::string> text = full.empty() ? std::nullopt : host::fileUtils().getFileData(full);
    if (!text) {
        host::logOnce("bitmap font not found: " + std::string(path));
    } else {
        // Keeps the slash: "fonts/a.fnt" gives "fonts/". Without a slash, npos + 1 wraps to 0 and
        // the folder is empty.
        const std::string folder = full.substr(0, full.find_last_of('/') + 1);
        // Capturing the folder by reference is enough, as the loader is used only during the parse
        // below.
        const BitmapPageLoader pages = [&folder](std::string_view page) -> TexturePtr {
            const std::string pagePath = folder + std::string(page);
            // A missing page gives nullptr without asking the texture cache, and the parser then
            // refuses the font.
            return host::fileUtils().isFileExist(pagePath) ? textureCache().addImage(pagePath) : nullptr;
        };
        if (std::optional<BitmapFont> parsed = parseBitmapFont(*text, path, pages)) {
            font = std::make_shared<const BitmapFont>(std::move(*parsed));
        }
    }
    // A null font is stored as well, so a failed file is not parsed again under this key until
    // removeAll.
    fonts_.emplace(key, font);
    return font;
}

} // namespace engine
