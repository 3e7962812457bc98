/*
 * Holds the tables of what a layout source may say, and turns a property's text into JSON by them.
 * One table maps widget kinds to their own properties, with a shared list added for all of them,
 * and another maps rich-text element types to theirs. A caller finds a property's spec with
 * findProperty and hands it to parseValue, which deals with the text-like forms itself and passes
 * the numeric ones to parseNumbers. On a bad value the error says what was expected, as a phrase
 * for the caller to build a message from.
 */
#include "tools/layoutgen/LayoutSchema.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace layoutgen {
namespace {

using Specs = std::vector<PropertySpec>;

// Built on first use and kept for the rest of the run, like the other tables here, so pointers to
// its specs stay valid.
const Specs& commonProperties() {
    static const Specs specs{
        {"tag", ValueForm::Whole},
        {"z", ValueForm::Whole},
        {"position", ValueForm::Pair},
        {"anchor", ValueForm::Pair},
        {"size", ValueForm::Size},
        {"scale", ValueForm::Scale},
        {"rotation", ValueForm::Number},
        {"visible", ValueForm::Bool},
        {"enabled", ValueForm::Bool},
        {"bright", ValueForm::Bool},
        {"opacity", ValueForm::Byte},
        {"color", ValueForm::Color},
        {"cascadeOpacity", ValueForm::Bool},
        {"cascadeColor", ValueForm::Bool},
        {"touchEnabled", ValueForm::Bool},
        {"swallowTouches", ValueForm::Bool},
        {"clip", ValueForm::Bool},
        {"layout.align",
         ValueForm::Choice,
         {"none", "topLeft", "topCenter", "topRight", "centerLeft", "center", "centerRight", "bottomLeft",
          "bottomCenter", "bottomRight"}},
        {"layout.margin", ValueForm::Margin},
    };
    return specs;
}

// Shared by Panel, ScrollView and PageView, so an addition here reaches all three.
const Specs& panelProperties() {
    static const Specs specs{
        {"backgroundColor", ValueForm::Color},
        {"backgroundOpacity", ValueForm::Byte},
        {"backgroundImage", ValueForm::Texture},
    };
    return specs;
}

// Keeps the order, first list before second, and does not remove a key that is in both.
Specs concat(const Specs& first, const Specs& second) {
    Specs all = first;
    all.insert(all.end(), second.begin(), second.end());
    return all;
}

// Kind-specific properties; the common ones are added to every widget kind.
const std::map<std::string, Specs, std::less<>>& kindProperties() {
    // The transparent comparison std::less<> lets a string_view be looked up without building a
    // string. Names are matched by exact case, which keeps the widget "Text" apart from the
    // element "text".
    static const std::map<std::string, Specs, std::less<>> table{
        {"Panel", panelProperties()},
        {"Button",
         {{"normal", ValueForm::Texture},
          {"pressed", ValueForm::Texture},
          {"disabled", ValueForm::Texture},
          {"title.text", ValueForm::Text},
          {"title.font", ValueForm::Text},
          {"title.fontSize", ValueForm::Number},
          {"title.color", ValueForm::Color}}},
        {"Image", {{"texture", ValueForm::Texture}}},
        {"Text",
         {{"text", ValueForm::Text},
          {"font", ValueForm::Text},
          {"fontSize", ValueForm::Number},
          {"area", ValueForm::Size},
          {"align", ValueForm::Choice, {"left", "center", "right"}},
          {"shadow", ValueForm::Number},
          {"outline.color", ValueForm::Color},
          {"outline.width", ValueForm::Number}}},
        {"AtlasLabel",
         {{"text", ValueForm::Text},
          {"charMap", ValueForm::Text},
          {"cellWidth", ValueForm::Number},
          {"cellHeight", ValueForm::Number},
          {"startChar", ValueForm::Char}}},
        {"BitmapLabel", {{"text", ValueForm::Text}, {"fontFile", ValueForm::Text}}},
        {"LoadingBar",
         {{"texture", ValueForm::Texture},
          {"percent", ValueForm::Percent},
          {"direction", ValueForm::Choice, {"leftToRight", "rightToLeft"}}}},
        {"CheckBox",
         {{"background", ValueForm::Texture},
          {"backgroundSelected", ValueForm::Texture},
          {"cross", ValueForm::Texture},
          {"backgroundDisabled", ValueForm::Texture},
          {"crossDisabled", ValueForm::Texture},
          {"selected", ValueForm::Bool}}},
        {"Slider",
         {{"bar", ValueForm::Texture},
          {"progress", ValueForm::Texture},
          {"ball", ValueForm::Texture},
          {"ballPressed", ValueForm::Texture},
          {"ballDisabled", ValueForm::Texture},
          {"percent", ValueForm::Percent}}},
        {"ScrollView",
         concat(panelProperties(), {{"direction", ValueForm::Choice, {"vertical", "horizontal", "both"}},
                                    {"bounce", ValueForm::Bool},
                                    {"innerSize", ValueForm::Size}})},
        {"PageView", panelProperties()},
        {"TextField",
         {{"text", ValueForm::Text},
          {"placeholder", ValueForm::Text},
          {"placeholderColor", ValueForm::Color},
          {"textColor", ValueForm::Color},
          {"font", ValueForm::Text},
          {"fontSize", ValueForm::Number},
          {"maxLength", ValueForm::Count},
          {"password", ValueForm::Bool},
          {"returnKey", ValueForm::Choice, {"default", "done", "send", "search", "go"}}}},
        {"RichText", {{"adaptHeight", ValueForm::Bool}}},
    };
    return table;
}

// The members of rich-text elements ("type" is the element line's first word).
const std::map<std::string, Specs, std::less<>>& elementProperties() {
    // Elements do not get the common properties, so tag, color and opacity are listed again where
    // they apply. An image element's path has the Text form, so a "frame:" prefix in it stays part
    // of the plain string.
    static const std::map<std::string, Specs, std::less<>> table{
        {"text",
         {{"tag", ValueForm::Whole},
          {"color", ValueForm::Color},
          {"opacity", ValueForm::Byte},
          {"text", ValueForm::Text},
          {"font", ValueForm::Text},
          {"fontSize", ValueForm::Number},
          {"outline.color", ValueForm::Color},
          {"outline.width", ValueForm::Number}}},
        {"image",
         {{"tag", ValueForm::Whole},
          {"color", ValueForm::Color},
          {"opacity", ValueForm::Byte},
          {"path", ValueForm::Text}}},
    };
    return table;
}

const PropertySpec* findIn(const Specs& specs, std::string_view key) {
    auto it = std::find_if(specs.begin(), specs.end(), [&](const PropertySpec& s) { return s.key == key; });
    return it == specs.end() ? nullptr : &*it;
}

// The whole text has to be one finite number. from_chars skips no spaces and takes no plus sign,
// so "12px", " 5", "+5" and an empty text are all refused; it would accept "inf" and "nan", which
// the last test keeps out. It also ignores the locale, so the decimal sign is a point everywhere.
std::optional<double> number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Whole numbers stay whole in the JSON ("640", not "640.0").
Json numberJson(double value) {
    // Below 1e15 a double holds every whole number exactly and the cast fits in 64 bits. Larger
    // values stay floating point.
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

// Splits at commas and refuses the whole list if one part is not a number. For "10,20" the first
// pass reads "10" up to the comma at 2, and the second starts at 3, finds no further comma and
// returns both. A trailing comma leaves an empty last part and is refused, as is a space after a
// comma. A returned list has at least one number.
std::optional<std::vector<double>> numbers(std::string_view text) {
    std::vector<double> out;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        auto n = number(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!n) {
            return std::nullopt;
        }
        out.push_back(*n);
        if (comma == std::string_view::npos) {
            return out;
        }
        start = comma + 1;
    }
}

Json list(const std::vector<double>& values) {
    Json out = Json::array();
    for (double v : values) {
        out.push_back(numberJson(v));
    }
    return out;
}

bool isWhole(double v) {
    return v == std::floor(v);
}

// Checks the count and range that the form asks for. On failure it returns nothing and puts the
// expected shape in error, which is left alone on success.
std::optional<Json> parseNumbers(ValueForm form, std::string_view text, std::string& error) {
    const std::optional<std::vector<double>> values = numbers(text);
    // Text that does not parse counts as 0 numbers, so it fails every count test below. Those
    // tests must come first in each condition, because values is empty then and must not be
    // dereferenced.
    const std::size_t n = values ? values->size() : 0;
    auto all = [&](auto test) {
        return std::all_of(values->begin(), values->end(), test);
    };
    switch (form) {
    case ValueForm::Number:
        if (n == 1) {
            return numberJson(values->front());
        }
        error = "a number";
        break;
    case ValueForm::Whole:
        if (n == 1 && isWhole(values->front())) {
            return numberJson(values->front());
        }
        error = "a whole number";
        break;
    case ValueForm::Count:
        if (n == 1 && isWhole(values->front()) && values->front() >= 0) {
            return numberJson(values->front());
        }
        error = "a whole number of 0 or more";
        break;
    case ValueForm::Byte:
        // Fractions pass here, so an opacity of 127.5 is accepted, while each part of a Color must
        // be whole.
        if (n == 1 && values->front() >= 0 && values->front() <= 255) {
            return numberJson(values->front());
        }
        error = "a number 0..255";
        break;
    case ValueForm::Percent:
        if (n == 1 && values->front() >= 0 && values->front() <= 100) {
            return numberJson(values->front());
        }
        error = "a number 0..100";
        break;
    case ValueForm::Pair:
        if (n == 2) {
            return list(*values);
        }
        error = "two numbers x,y";
        break;
    case ValueForm::Size:
        // Zero is allowed, negative sizes are not; Pair has no such limit because positions may be
        // negative.
        if (n == 2 && all([](double v) { return v >= 0; })) {
            return list(*values);
        }
        error = "a width and a height of 0 or more, w,h";
        break;
    case ValueForm::Scale:
        // A single number is kept as a number and not doubled into a pair, so a reader of the JSON
        // has to handle both shapes.
        if (n == 1) {
            return numberJson(values->front());
        }
        if (n == 2) {
            return list(*values);
        }
        error = "a number or two numbers sx,sy";
        break;
    case ValueForm::Color:
        if (n == 3 && all([](double v) { return isWhole(v) && v >= 0 && v <= 255; })) {
            return list(*values);
        }
        error = "three whole numbers 0..255, r,g,b";
        break;
    case ValueForm::Margin:
        if (n == 4) {
            return list(*values);
        }
        error = "four numbers left,top,right,bottom";
        break;
    // The forms that are not numeric are handled in parseValue and do not get this far. A new
    // numeric form without a case here would be refused with no text in error.
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

bool isWidgetKind(std::string_view kind) {
    return kindProperties().contains(kind);
}

bool isElementType(std::string_view type) {
    return elementProperties().contains(type);
}

// Widget kinds come first and then element types, each group in the map's byte order by name.
std::vector<std::string> kindsAndTypes() {
    std::vector<std::string> out;
    for (const auto& [kind, specs] : kindProperties()) {
        out.push_back(kind);
    }
    for (const auto& [type, specs] : elementProperties()) {
        out.push_back(type);
    }
    return out;
}

// Returns copies, with the common properties before the kind's own. A name that is neither a kind
// nor a type gives an empty list.
std::vector<PropertySpec> propertiesOf(std::string_view kindOrType) {
    if (auto it = kindProperties().find(kindOrType); it != kindProperties().end()) {
        return concat(commonProperties(), it->second);
    }
    auto it = elementProperties().find(kindOrType);
    return it == elementProperties().end() ? std::vector<PropertySpec>{} : it->second;
}

// The kind's own list is searched before the common one, so a kind can redefine a common key. The
// result points into the static tables and need not be freed; it is null for an unknown name as
// well as for an unknown key.
const PropertySpec* findProperty(std::string_view kindOrType, std::string_view key) {
    if (auto it = kindProperties().find(kindOrType); it != kindProperties().end()) {
        const PropertySpec* own = findIn(it->second, key);
        return own != nullptr ? own : findIn(commonProperties(), key);
    }
    if (auto it = elementProperties().find(kindOrType); it != elementProperties().end()) {
        return findIn(it->second, key);
    }
    return nullptr;
}

// Turns the text into the JSON value that belongs in the layout document. The text is taken
// exactly as given, with no trimming, so " true" is not a Bool.
std::optional<Json> parseValue(const PropertySpec& spec, std::string_view text, std::string& error) {
    switch (spec.form) {
    case ValueForm::Text:
        // Any text is accepted, the empty one included.
        return Json(std::string(text));
    case ValueForm::Char:
        // The size is in bytes, so a single character that takes several bytes in UTF-8 is
        // refused.
        if (text.size() == 1) {
            return Json(std::string(text));
        }
        error = "one character";
        return std::nullopt;
    case ValueForm::Bool:
        if (text == "true" || text == "false") {
            return Json(text == "true");
        }
        error = "true or false";
        return std::nullopt;
    case ValueForm::Texture:
        // "frame:" is 6 characters long, and a name has to follow it: "frame:star.png" becomes
        // {"frame": "star.png"}. The bare prefix fails this test and the next one, so it is
        // reported as an error and not taken for a path.
        if (text.starts_with("frame:") && text.size() > 6) {
            return Json{{"frame", std::string(text.substr(6))}};
        }
        if (!text.empty() && !text.starts_with("frame:")) {
            return Json(std::string(text));
        }
        error = "an image path or frame:<name>";
        return std::nullopt;
    case ValueForm::Choice: {
        if (std::find(spec.choices.begin(), spec.choices.end(), text) != spec.choices.end()) {
            return Json(std::string(text));
        }
        error = "one of";
        // Lists the choices in table order, giving for instance "one of left, center, right".
        for (std::size_t i = 0; i < spec.choices.size(); ++i) {
            error += (i == 0 ? " " : ", ") + std::string(spec.choices[i]);
        }
        return std::nullopt;
    }
    default:
        return parseNumbers(spec.form, text, error);
    }
}

} // namespace layoutgen
