#pragma once

// What a layout source may say: the widget kinds the layout reader knows, the properties of
// each (docs/layouts.md) with the form of their values, and the two rich-text element types.
// A property value is written as text in a source and becomes the JSON value the reader takes.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layoutgen {

using Json = nlohmann::ordered_json;

enum class ValueForm {
    Text,    // anything
    Char,    // one character
    Number,  // any finite number
    Whole,   // a whole number
    Count,   // a whole number of 0 or more
    Byte,    // 0..255
    Percent, // 0..100
    Bool,    // true / false
    Pair,    // x,y
    Size,    // w,h of 0 or more
    Scale,   // s or sx,sy
    Color,   // r,g,b, each a whole number 0..255
    Margin,  // left,top,right,bottom
    Texture, // a path, or frame:<name> for a frame of a loaded atlas
    Choice,  // one of the listed words
};

struct PropertySpec {
    std::string_view key; // nested members are dotted: "title.text", "layout.align"
    ValueForm form;
    std::vector<std::string_view> choices = {};
};

// True for the widget kinds ("Panel", "Button", ...), not for element types.
bool isWidgetKind(std::string_view kind);
// True for the element types of a rich text ("text", "image").
bool isElementType(std::string_view type);
// The property `key` of a widget kind or element type, or nullptr when it has none.
const PropertySpec* findProperty(std::string_view kindOrType, std::string_view key);
// Every widget kind, then every element type; and all the properties one takes (the tests hold
// them against the reader).
std::vector<std::string> kindsAndTypes();
std::vector<PropertySpec> propertiesOf(std::string_view kindOrType);
// The JSON value of a written value; nullopt with the reason in `error` when it has not the form.
std::optional<Json> parseValue(const PropertySpec& spec, std::string_view text, std::string& error);

} // namespace layoutgen
