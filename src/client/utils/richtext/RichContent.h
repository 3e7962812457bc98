#pragma once

// Rich content: a document {"s": [elements]} shown in element order. An element is an
// object whose "t" names its kind:
//   "text"  "s" text, "c" colour code, "f_s" size (16), "tag" (0), "o" outline colour code
//   "image" "p" path, "c" tint (FFFFFFFF), "tag" (0)
//   "herodata", "equipdata", "treasuredata", "itemdata": "type" the row id; "f_s" (24)
//   "playerdata": "id" the player id, "name" the player's name; "f_s" (24)
// Colour codes are the eight digits of colour markup without the "#". Ids are numbers or
// strings of digits. Documents come as JSON text (decoded at this boundary) or as a `Value`
// already in memory.

#include "client/utils/richtext/ColorMarkup.h"
#include "common/base/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

inline constexpr double kRichTextDefaultSize = 16;
inline constexpr double kRichLinkDefaultSize = 24;
// A document shows at most this many elements (a line on screen holds far fewer); those
// after them are dropped with one log line, so a huge document costs no more than this.
inline constexpr std::size_t kRichContentMostElements = 256;

enum class RichLinkKind { Hero, Equipment, Treasure, Item, Player };

struct RichTextPart {
    std::string text;
    ColorCode color;
    double fontSize = kRichTextDefaultSize;
    int tag = 0;
    std::optional<engine::Color3> outline;
};

struct RichImagePart {
    std::string path;
    ColorCode tint{{255, 255, 255}, 255};
    int tag = 0;
};

struct RichLinkPart {
    RichLinkKind kind = RichLinkKind::Hero;
    std::int64_t id = 0;
    std::string playerName; // players only
    double fontSize = kRichLinkDefaultSize;
    // The element's own table, where the widget writes the tag it gives the link.
    Value source;
};

using RichPart = std::variant<RichTextPart, RichImagePart, RichLinkPart>;

struct RichContent {
    std::vector<RichPart> parts;
};

// The parts of a document in memory. An element that cannot be shown (not an object, of an
// unknown kind, a text without "s", an image without "p", a link without a usable id) is
// skipped with a log line naming its place ("element 3"). A text whose colour is missing or
// not a colour code is shown in black, opaque. A document without an element list shows
// nothing. Elements past kRichContentMostElements are not read.
RichContent parseRichContent(const Value& document);
// The same from JSON text; nothing (and a log line with the text) when it is not JSON.
std::optional<RichContent> parseRichContentJson(std::string_view json);
