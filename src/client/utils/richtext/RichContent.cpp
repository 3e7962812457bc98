/*
 * Turns a rich content document into a list of typed parts that can be shown without further
 * checks of the input. parseRichContentJson decodes the text and hands the value to
 * parseRichContent, which picks a builder for each element by its kind. A builder returns no part
 * when a required member is missing and logs the reason itself; optional members fall back to
 * defaults. One bad element therefore costs only itself, and the order of the rest is kept.
 */
#include "client/utils/richtext/RichContent.h"

#include "common/base/Convert.h"
#include "common/json/Json.h"
#include "platform/host/core/Log.h"

#include <cmath>

namespace {

struct LinkKindName {
    std::string_view name;
    RichLinkKind kind;
};

constexpr LinkKindName kLinkKinds[] = {
    {"herodata", RichLinkKind::Hero},         {"equipdata", RichLinkKind::Equipment},
    {"treasuredata", RichLinkKind::Treasure}, {"itemdata", RichLinkKind::Item},
    {"playerdata", RichLinkKind::Player},
};

// Ids beyond this are no ids of ours; it keeps every id exact in a double.
constexpr double kLargestId = 9007199254740991.0;

std::optional<RichLinkKind> linkKind(std::string_view name) {
    for (const LinkKindName& entry : kLinkKinds) {
        if (entry.name == name) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

// A number, or a string of digits, as a whole number.
std::optional<std::int64_t> linkId(const Value& v) {
    if (v.isNumber()) {
        const double n = v.asNumber();
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // refused together with infinities and ids that are too large.
        if (!(std::fabs(n) <= kLargestId)) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(toint(n));
    }
    if (v.isText()) {
        const std::string& digits = v.asText();
        // At most 15 digits keeps the value below kLargestId and lets std::stoll run without
        // overflow. A sign, a space or a decimal point makes the whole id unusable.
        if (digits.empty() || digits.size() > 15 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        return std::stoll(digits);
    }
    return std::nullopt;
}

// Zero, negative, infinite and NaN sizes take the fallback, as does anything that is not a number.
double sizeOr(const Value& v, double fallback) {
    return v.isNumber() && v.asNumber() > 0 && std::isfinite(v.asNumber()) ? v.asNumber() : fallback;
}

int tagOf(const Value& v) {
    constexpr double kTagLimit = 2147483647.0;
    // The range check comes before the cast, which would be undefined for a number an int cannot
    // hold. NaN fails it and gives tag 0, like a missing tag.
    return v.isNumber() && std::fabs(v.asNumber()) <= kTagLimit ? static_cast<int>(toint(v)) : 0;
}

std::optional<ColorCode> codeOf(const Value& v) {
    return v.isText() ? parseColorCode(v.asText()) : std::nullopt;
}

// The index is counted from 1, as the element list is.
void skipped(std::size_t index, std::string_view why) {
    host::logLine("rich content: element " + std::to_string(index) + " skipped: " + std::string(why));
}

std::optional<RichPart> textPart(const Value& e, std::size_t index) {
    const Value text = e["s"];
    if (!text.isText()) {
        skipped(index, "a text without \"s\"");
        return std::nullopt;
    }
    RichTextPart part;
    part.text = text.asText();
    part.color = codeOf(e["c"]).value_or(ColorCode{});
    part.fontSize = sizeOr(e["f_s"], kRichTextDefaultSize);
    part.tag = tagOf(e["tag"]);
    // Only the colour of the outline code is kept; its alpha digits have to be there for the code
    // to parse but are not used.
    if (auto outline = codeOf(e["o"])) {
        part.outline = outline->color;
    }
    return part;
}

std::optional<RichPart> imagePart(const Value& e, std::size_t index) {
    const Value path = e["p"];
    if (!path.isText()) {
        skipped(index, "an image without \"p\"");
        return std::nullopt;
    }
    RichImagePart part;
    part.path = path.asText();
    // The part's own default, opaque white, stays when the code is missing or malformed.
    part.tint = codeOf(e["c"]).value_or(part.tint);
    part.tag = tagOf(e["tag"]);
    return part;
}

std::optional<RichPart> linkPart(const Value& e, RichLinkKind kind, std::size_t index) {
    const bool player = kind == RichLinkKind::Player;
    // Players carry their id under "id"; the links to table rows carry it under "type".
    const std::optional<std::int64_t> id = linkId(e[player ? "id" : "type"]);
    if (!id) {
        skipped(index, "a link without a usable id");
        return std::nullopt;
    }
    RichLinkPart part;
    part.kind = kind;
    part.id = *id;
    part.fontSize = sizeOr(e["f_s"], kRichLinkDefaultSize);
    part.source = e;
    if (player) {
        const Value name = e["name"];
        // A player without a name text is shown by the id, so id 42 gives the name "42".
        part.playerName = name.isText() ? name.asText() : std::to_string(*id);
    }
    return part;
}

} // namespace

RichContent parseRichContent(const Value& document) {
    RichContent content;
    const Value list = document["s"];
    if (!list.isTable()) {
        host::logLine("rich content: no element list \"s\"");
        return content;
    }
    // A list of 300 elements is cut to 256 here, before the loop, so the surplus costs neither
    // parsing nor a log line for each.
    std::size_t count = list.asTable()->length();
    if (count > kRichContentMostElements) {
        host::logLine("rich content: " + std::to_string(count) + " elements, only the first " +
                      std::to_string(kRichContentMostElements) + " are shown");
        count = kRichContentMostElements;
    }
    // List positions start at 1, so the last one read is `count` itself.
    for (std::size_t i = 1; i <= count; ++i) {
        const Value e = list[static_cast<double>(i)];
        const Value kind = e["t"];
        if (!e.isTable()) {
            skipped(i, "not an object");
            continue;
        }
        std::optional<RichPart> part;
        if (!kind.isText()) {
            skipped(i, "no kind \"t\"");
        } else if (kind.asText() == "text") {
            part = textPart(e, i);
        } else if (kind.asText() == "image") {
            part = imagePart(e, i);
        } else if (auto link = linkKind(kind.asText())) {
            part = linkPart(e, *link, i);
        } else {
            skipped(i, "an unknown kind \"" + kind.asText() + "\"");
        }
        // Empty when the kind was unusable or the builder refused the element; the reason is
        // logged by then.
        if (part) {
            content.parts.push_back(std::move(*part));
        }
    }
    return content;
}

// No value means the text did not decode. JSON that decodes but has no element list gives a
// content without parts instead, so callers can tell the two apart.
std::optional<RichContent> parseRichContentJson(std::string_view json) {
    JsonResult<Value> decoded = jsonDecode(json);
    if (!decoded.ok()) {
        host::logLine("解析richttext错误" + std::string(json) + " (" + decoded.error + ")");
        return std::nullopt;
    }
    return parseRichContent(decoded.value);
}
