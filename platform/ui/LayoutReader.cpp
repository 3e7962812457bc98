/*
 * Builds a widget tree from JSON text. readLayout checks the top object and hands the root to
 * readWidget, which makes a widget by its kind, applies its properties in a fixed order and
 * recurses through readChildren. Property reads go through Props, which adds problems to one
 * shared list and remembers the keys asked for, so that unknown keys can be reported once an
 * object is done. A bad property value is reported and reading goes on; a child that cannot be
 * made is left out together with its subtree.
 */
#include "platform/ui/LayoutReader.h"

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Labels.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/PageView.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace ui {
namespace {

using json = nlohmann::json;

// The properties of one widget object: typed reads that report values of the wrong type,
// and, at the end, every key that nothing read.
class Props {
public:
    Props(const json& object, std::string path, std::vector<std::string>& problems)
        : object_(object), path_(std::move(path)), problems_(problems) {}

    const std::string& path() const { return path_; }
    std::vector<std::string>& problems() const { return problems_; }
    // The properties of a member object, reported under "<path> <key>"; nullopt (reported)
    // when the member is there but is not an object.
    std::optional<Props> nested(const char* key) {
        // Marks the member itself as used. The keys inside it are tracked by the returned Props,
        // so the caller has to call reportUnused on that one as well.
        const json* v = get(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->is_object()) {
            wrong(key, "an object");
            return std::nullopt;
        }
        return Props(*v, path_ + " " + key, problems_);
    }
    bool has(const char* key) const { return object_.contains(key); }
    void problem(const std::string& message) const {
        problems_.push_back(path_.empty() ? message : path_ + ": " + message);
    }

    // Marks the key as used even when it is absent or turns out to have the wrong type, so a
    // mistyped value is not reported a second time as unknown. The pointer leads into the JSON
    // object and is null for an absent key. A JSON null counts as present, so the typed reads
    // report it as a wrong value.
    const json* get(const char* key) {
        used_.insert(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // An empty result stands for both an absent and a wrong value, so callers keep their default
    // either way; the wrong one is also reported. The other typed reads follow the same rule. The
    // finite test keeps infinities and NaN away from later arithmetic and casts.
    std::optional<double> number(const char* key) {
        const json* v = get(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            wrong(key, "a number");
            return std::nullopt;
        }
        return v->get<double>();
    }

    std::optional<bool> boolean(const char* key) {
        const json* v = get(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->is_boolean()) {
            wrong(key, "true or false");
            return std::nullopt;
        }
        return v->get<bool>();
    }

    std::optional<std::string> text(const char* key) {
        const json* v = get(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->is_string()) {
            wrong(key, "a text");
            return std::nullopt;
        }
        return v->get<std::string>();
    }

    std::optional<engine::Vec2> pair(const char* key) {
        const json* v = get(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!isNumbers(*v, 2)) {
            wrong(key, "two numbers");
            return std::nullopt;
        }
        return engine::Vec2{(*v)[0].get<double>(), (*v)[1].get<double>()};
    }

    std::optional<engine::Size> size(const char* key) {
        auto p = pair(key);
        // Zero is accepted, and [120, -1] is rejected as a whole. When pair() has failed it has
        // already reported the key, and the empty p keeps this test from reporting it again.
        if (p && (p->x < 0 || p->y < 0)) {
            wrong(key, "a width and a height of 0 or more");
            return std::nullopt;
        }
        return p ? std::optional<engine::Size>(engine::Size{p->x, p->y}) : std::nullopt;
    }

    std::optional<engine::Color3> color(const char* key) {
        const json* v = get(key);
        return v == nullptr ? std::nullopt : colorOf(*v, key);
    }

    std::optional<engine::Color3> colorOf(const json& v, const char* key) const {
        // isNumbers must run first, because inByteRange reads the elements as numbers, and
        // get<double> throws on other types. Together they make the casts below exact: 255 and
        // 255.0 pass, while 12.5, -1 and 256 are reported.
        if (!isNumbers(v, 3) || !inByteRange(v)) {
            wrong(key, "three numbers 0..255 (red, green, blue)");
            return std::nullopt;
        }
        return engine::Color3{static_cast<unsigned char>(v[0].get<double>()),
                              static_cast<unsigned char>(v[1].get<double>()),
                              static_cast<unsigned char>(v[2].get<double>())};
    }

    // A plain path names a file, {"frame": name} a frame of a loaded atlas.
    std::optional<TextureRef> texture(const char* key) {
        const json* v = get(key);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (v->is_string()) {
            return TextureRef::file(v->get<std::string>());
        }
        // The size test makes "frame" the sole member. An extra key rejects the whole value, as no
        // reportUnused runs over this object to point it out.
        if (v->is_object() && v->size() == 1 && v->contains("frame") && (*v)["frame"].is_string()) {
            return TextureRef::frame((*v)["frame"].get<std::string>());
        }
        wrong(key, "an image path or {\"frame\": name}");
        return std::nullopt;
    }

    // One of the names, by its place in the list.
    std::optional<std::size_t> choice(const char* key, std::initializer_list<const char*> names) {
        auto t = text(key);
        if (!t) {
            return std::nullopt;
        }
        // Callers cast this index to an enum, so the list they pass must follow the enum's order.
        // With "left", "center", "right", the text "right" gives 2. The names passed over are
        // gathered in case the message needs them.
        std::size_t i = 0;
        std::string all;
        for (const char* n : names) {
            if (*t == n) {
                return i;
            }
            all += (i++ == 0 ? "" : ", ") + std::string(n);
        }
        wrong(key, "one of " + all);
        return std::nullopt;
    }

    // Must come after the last read of the object, since a key that is read later would already
    // have been reported as unknown.
    void reportUnused() const {
        for (const auto& [key, value] : object_.items()) {
            if (!used_.contains(key)) {
                problem("unknown property \"" + key + "\"");
            }
        }
    }

    void wrong(const char* key, const std::string& expected) const {
        problem(std::string("\"") + key + "\" must be " + expected);
    }

private:
    // The length must match exactly; a longer list is refused, not cut.
    static bool isNumbers(const json& v, std::size_t n) {
        if (!v.is_array() || v.size() != n) {
            return false;
        }
        for (const auto& e : v) {
            if (!e.is_number() || !std::isfinite(e.get<double>())) {
                return false;
            }
        }
        return true;
    }
    // Expects a list that isNumbers has accepted.
    static bool inByteRange(const json& v) {
        for (const auto& e : v) {
            const double d = e.get<double>();
            if (d < 0 || d > 255 || d != std::floor(d)) {
                return false;
            }
        }
        return true;
    }

    // The object and the problem list are borrowed and must outlive this Props. Nested ones share
    // the same list, so problems stay in the order in which they were met.
    const json& object_;
    std::string path_;
    std::vector<std::string>& problems_;
    // Keys asked for through get(), present or not; has() adds nothing here.
    std::set<std::string, std::less<>> used_;
};

// Tags are ints; a number past their range takes the nearest end.
int tagOf(double value) {
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. 3e9 becomes 2147483647, and 2.7 is cut to 2.
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

void readPanel(Panel& panel, Props& p) {
    if (auto c = p.color("backgroundColor")) {
        panel.setBackgroundColor(*c);
    }
    if (auto o = p.number("backgroundOpacity")) {
        panel.setBackgroundOpacity(*o);
    }
    if (auto t = p.texture("backgroundImage")) {
        panel.setBackgroundImage(*t);
    }
}

void readButton(Button& b, Props& p) {
    // Absent or wrong textures become empty references, so the three states are set in one call
    // whatever the file gives.
    b.loadTextures(p.texture("normal").value_or(TextureRef{}), p.texture("pressed").value_or(TextureRef{}),
                   p.texture("disabled").value_or(TextureRef{}));
    if (auto title = p.nested("title")) {
        const auto font = title->text("font");
        const auto size = title->number("fontSize");
        // Font and size are set together, so giving one fills in the default of the other: a title
        // with just "fontSize": 30 calls setTitleFont with "" and 30.
        if (font || size) {
            b.setTitleFont(font.value_or(""), size.value_or(24));
        }
        if (auto text = title->text("text")) {
            b.setTitleText(*text);
        }
        if (auto c = title->color("color")) {
            b.setTitleColor(*c);
        }
        title->reportUnused();
    }
}

void readText(TextLabel& t, Props& p) {
    const auto font = p.text("font");
    const auto size = p.number("fontSize");
    // A new font name makes TextLabel build a new label, so it comes first and the later settings
    // go straight onto the label that stays.
    if (font) {
        t.setFontName(*font);
    }
    // A size of 0 or less leaves the label at the 24 it was built with.
    if (size && *size > 0) {
        t.setFontSize(*size);
    }
    if (auto a = p.choice("align", {"left", "center", "right"})) {
        t.setTextHorizontalAlignment(static_cast<engine::TextAlignment>(*a));
    }
    if (auto shadow = p.number("shadow")) {
        t.enableShadow(*shadow);
    }
    if (auto outline = p.nested("outline")) {
        // An empty outline object still turns the outline on, in black and 1 wide.
        t.enableOutline(outline->color("color").value_or(engine::Color3{0, 0, 0}),
                        outline->number("width").value_or(1));
        outline->reportUnused();
    }
    if (auto area = p.size("area")) {
        t.setTextAreaSize(*area);
    }
    if (auto text = p.text("text")) {
        t.setString(*text);
    }
}

void readAtlasLabel(AtlasLabel& a, Props& p) {
    const auto start = p.text("startChar");
    // size() counts bytes, so a character that takes several bytes in UTF-8 is reported too. An
    // absent or rejected value falls back to '0' in the call below.
    if (start && start->size() != 1) {
        p.wrong("startChar", "one character");
    }
    a.setProperty(p.text("text").value_or(""), p.text("charMap").value_or(""),
                  p.number("cellWidth").value_or(0), p.number("cellHeight").value_or(0),
                  start && start->size() == 1 ? (*start)[0] : '0');
}

void readBitmapLabel(BitmapLabel& b, Props& p) {
    // The font file goes first because it replaces the label. Without one, the widget keeps the
    // plain label from its constructor and still gets its text.
    if (auto file = p.text("fontFile")) {
        b.setFontFile(*file);
    }
    b.setString(p.text("text").value_or(""));
}

void readLoadingBar(LoadingBar& bar, Props& p) {
    if (auto d = p.choice("direction", {"leftToRight", "rightToLeft"})) {
        bar.setDirection(static_cast<FillDirection>(*d));
    }
    if (auto percent = p.number("percent")) {
        bar.setPercent(*percent);
    }
    if (auto t = p.texture("texture")) {
        bar.loadTexture(*t);
    }
}

void readCheckBox(CheckBox& box, Props& p) {
    CheckBoxTextures t;
    // The textures are collected first and loaded in one call; those not given stay empty
    // references.
    t.background = p.texture("background").value_or(TextureRef{});
    t.backgroundSelected = p.texture("backgroundSelected").value_or(TextureRef{});
    t.cross = p.texture("cross").value_or(TextureRef{});
    t.backgroundDisabled = p.texture("backgroundDisabled").value_or(TextureRef{});
    t.crossDisabled = p.texture("crossDisabled").value_or(TextureRef{});
    box.loadTextures(t);
    box.setSelected(p.boolean("selected").value_or(false));
}

void readSlider(Slider& s, Props& p) {
    SliderTextures t;
    t.bar = p.texture("bar").value_or(TextureRef{});
    t.progress = p.texture("progress").value_or(TextureRef{});
    t.ball = p.texture("ball").value_or(TextureRef{});
    t.ballPressed = p.texture("ballPressed").value_or(TextureRef{});
    t.ballDisabled = p.texture("ballDisabled").value_or(TextureRef{});
    s.loadTextures(t);
    if (auto percent = p.number("percent")) {
        s.setPercent(*percent);
    }
}

void readTextField(TextField& f, Props& p) {
    const auto font = p.text("font");
    const auto size = p.number("fontSize");
    if (font || size) {
        f.setFont(font.value_or(""), size.value_or(24));
    }
    if (auto n = p.number("maxLength")) {
        // The bounds are tested before the cast, because a negative or huge double cannot be
        // converted to size_t with a defined result. A fraction is cut: 12.9 gives 12.
        if (*n >= 0 && *n <= 1e6) {
            f.setMaxLength(static_cast<std::size_t>(*n));
        } else {
            p.wrong("maxLength", "a count of characters");
        }
    }
    if (auto on = p.boolean("password")) {
        f.setPasswordMode(*on);
    }
    if (auto k = p.choice("returnKey", {"default", "done", "send", "search", "go"})) {
        f.setReturnKey(static_cast<ReturnKey>(*k));
    }
    if (auto c = p.color("placeholderColor")) {
        f.setPlaceholderColor(*c);
    }
    if (auto c = p.color("textColor")) {
        f.setTextColor(*c);
    }
    if (auto t = p.text("placeholder")) {
        f.setPlaceholder(*t);
    }
    // The text goes in last, when the length limit and the password mode are already set.
    if (auto t = p.text("text")) {
        f.setText(*t);
    }
}

void readRichElements(RichText& r, Props& p) {
    r.setAdaptsHeight(p.boolean("adaptHeight").value_or(false));
    const json* list = p.get("elements");
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        p.wrong("elements", "a list");
        return;
    }
    // A bad element is reported and skipped while the others keep their order. Messages count from
    // 1, so the item at index 1 is "element 2".
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        if (!item.is_object()) {
            p.problem("element " + std::to_string(i + 1) + " is not an object");
            continue;
        }
        Props e(item, p.path() + " element " + std::to_string(i + 1), p.problems());
        const auto type = e.choice("type", {"text", "image"});
        const int tag = tagOf(e.number("tag").value_or(0));
        const engine::Color3 color = e.color("color").value_or(engine::Color3{});
        const double opacity = e.number("opacity").value_or(255);
        // An empty optional equals neither 0u nor 1u, so a missing type reaches the last branch,
        // which has to report it because choice() is silent about absent keys.
        if (type == 0u) {
            RichElement el =
                RichElement::makeText(tag, color, opacity, e.text("text").value_or(""),
                                      e.text("font").value_or(""), e.number("fontSize").value_or(16));
            if (auto outline = e.nested("outline")) {
                el.outlineColor = outline->color("color").value_or(engine::Color3{0, 0, 0});
                el.outlineWidth = outline->number("width").value_or(1);
                outline->reportUnused();
            }
            r.pushBackElement(std::move(el));
        } else if (type == 1u) {
            r.pushBackElement(RichElement::makeImage(tag, color, opacity, e.text("path").value_or("")));
        } else {
            e.problem("\"type\" must be text or image");
        }
        // The branch taken decides which keys were read, so a "fontSize" on an image element is
        // reported as unknown here.
        e.reportUnused();
    }
}

// A new kind needs a case both here and in readKindProperties. The type made here must fit its
// kind, because readKindProperties picks its static_cast by kind() alone.
WidgetPtr makeWidget(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::Panel:
        return Panel::create();
    case WidgetKind::Button:
        return std::make_shared<Button>();
    case WidgetKind::Image:
        return std::make_shared<ImageView>();
    case WidgetKind::Text:
        return std::make_shared<TextLabel>();
    case WidgetKind::AtlasLabel:
        return std::make_shared<AtlasLabel>();
    case WidgetKind::BitmapLabel:
        return std::make_shared<BitmapLabel>();
    case WidgetKind::LoadingBar:
        return std::make_shared<LoadingBar>();
    case WidgetKind::CheckBox:
        return std::make_shared<CheckBox>();
    case WidgetKind::Slider:
        return std::make_shared<Slider>();
    case WidgetKind::ScrollView:
        return std::make_shared<ScrollView>();
    case WidgetKind::PageView:
        return std::make_shared<PageView>();
    case WidgetKind::TextField:
        return std::make_shared<TextField>();
    case WidgetKind::RichText:
        return std::make_shared<RichText>();
    // Rich elements are read from the "elements" list of a RichText, not as widgets. The null
    // result makes readWidget report this kind as unknown.
    case WidgetKind::RichElement:
        break;
    }
    return nullptr;
}

void readKindProperties(Widget& w, Props& p) {
    switch (w.kind()) {
    case WidgetKind::Panel:
    case WidgetKind::ScrollView:
    case WidgetKind::PageView:
        // Scroll views and page views are Panels too and share its background properties. What a
        // scroll view has beyond that waits for readSizedProperties.
        readPanel(static_cast<Panel&>(w), p);
        break;
    case WidgetKind::Button:
        readButton(static_cast<Button&>(w), p);
        break;
    case WidgetKind::Image:
        if (auto t = p.texture("texture")) {
            static_cast<ImageView&>(w).loadTexture(*t);
        }
        break;
    case WidgetKind::Text:
        readText(static_cast<TextLabel&>(w), p);
        break;
    case WidgetKind::AtlasLabel:
        readAtlasLabel(static_cast<AtlasLabel&>(w), p);
        break;
    case WidgetKind::BitmapLabel:
        readBitmapLabel(static_cast<BitmapLabel&>(w), p);
        break;
    case WidgetKind::LoadingBar:
        readLoadingBar(static_cast<LoadingBar&>(w), p);
        break;
    case WidgetKind::CheckBox:
        readCheckBox(static_cast<CheckBox&>(w), p);
        break;
    case WidgetKind::Slider:
        readSlider(static_cast<Slider&>(w), p);
        break;
    case WidgetKind::TextField:
        readTextField(static_cast<TextField&>(w), p);
        break;
    case WidgetKind::RichText:
        readRichElements(static_cast<RichText&>(w), p);
        break;
    case WidgetKind::RichElement:
        break;
    }
}

void readLayoutParameter(Widget& w, Props& p) {
    // Without a "layout" object the widget's parameter is left untouched. An object that is there
    // but empty sets a default LayoutParameter.
    auto layout = p.nested("layout");
    if (!layout) {
        return;
    }
    LayoutParameter parameter;
    if (auto a = layout->choice("align", {"none", "topLeft", "topCenter", "topRight", "centerLeft", "center",
                                          "centerRight", "bottomLeft", "bottomCenter", "bottomRight"})) {
        parameter.align = static_cast<Align>(*a);
    }
    if (const json* m = layout->get("margin")) {
        // The margin is taken as four numbers or not at all: [10, 0, 10, 5] is left 10, top 0,
        // right 10, bottom 5. A wrong one leaves the default margin, and the alignment still
        // applies.
        if (m->is_array() && m->size() == 4 && std::all_of(m->begin(), m->end(), [](const json& v) {
                return v.is_number() && std::isfinite(v.get<double>());
            })) {
            parameter.margin = {(*m)[0].get<double>(), (*m)[1].get<double>(), (*m)[2].get<double>(),
                                (*m)[3].get<double>()};
        } else {
            layout->wrong("margin", "four numbers (left, top, right, bottom)");
        }
    }
    layout->reportUnused();
    w.setLayoutParameter(parameter);
}

void readCommonProperties(Widget& w, Props& p) {
    if (auto name = p.text("name")) {
        w.setName(*name);
    }
    if (auto tag = p.number("tag")) {
        w.setTag(tagOf(*tag));
    }
    if (auto size = p.size("size")) {
        w.setContentSize(*size);
    }
    if (auto anchor = p.pair("anchor")) {
        w.setAnchorPoint(*anchor);
    }
    if (auto position = p.pair("position")) {
        w.setPosition(*position);
    }
    if (const json* scale = p.get("scale")) {
        // One number scales both axes, while [2, 3] gives x 2 and y 3. Anything else reaches
        // pair(), which reads the same key again and reports it.
        if (scale->is_number() && std::isfinite(scale->get<double>())) {
            w.setScale(scale->get<double>());
        } else if (auto pair = p.pair("scale")) {
            w.setScaleX(pair->x);
            w.setScaleY(pair->y);
        }
    }
    if (auto r = p.number("rotation")) {
        w.setRotation(*r);
    }
    if (auto v = p.boolean("visible")) {
        w.setVisible(*v);
    }
    if (auto o = p.number("opacity")) {
        w.setOpacity(*o);
    }
    if (auto c = p.color("color")) {
        w.setColor(*c);
    }
    if (auto on = p.boolean("cascadeOpacity")) {
        w.setCascadeOpacityEnabled(*on);
    }
    if (auto on = p.boolean("cascadeColor")) {
        w.setCascadeColorEnabled(*on);
    }
    if (auto on = p.boolean("touchEnabled")) {
        w.setTouchEnabled(*on);
    }
    if (auto on = p.boolean("swallowTouches")) {
        w.setSwallowTouches(*on);
    }
    if (auto on = p.boolean("enabled")) {
        w.setEnabled(*on);
    }
    if (auto on = p.boolean("bright")) {
        w.setBright(*on);
    }
    if (auto on = p.boolean("clip")) {
        w.setClippingEnabled(*on);
    }
    readLayoutParameter(w, p);
}

// After the size: what depends on it.
void readSizedProperties(Widget& w, Props& p) {
    // The kind test limits these keys to plain scroll views. On a widget of another kind that does
    // not read them itself, "bounce" or "innerSize" stays unread and ends up reported as unknown.
    if (auto* scroll = dynamic_cast<ScrollView*>(&w);
        scroll != nullptr && w.kind() == WidgetKind::ScrollView) {
        if (auto d = p.choice("direction", {"vertical", "horizontal", "both"})) {
            scroll->setDirection(static_cast<ScrollDirection>(*d));
        }
        if (auto on = p.boolean("bounce")) {
            scroll->setBounceEnabled(*on);
        }
        if (auto inner = p.size("innerSize")) {
            scroll->setInnerContainerSize(*inner);
        }
    }
    if (auto* rich = dynamic_cast<RichText*>(&w)) {
        // By now the elements and the authored size are both in place, so the text is formatted
        // against the final values.
        rich->formatText();
    }
}

// Names an item for messages: its own name if that is a non-empty text, else its place counted
// from 1. The third, unnamed child of "pnl_top" is "pnl_top/#3". It looks into the JSON directly
// because the path is needed before the item has a Props, and it accepts non-objects so that
// broken items can be named too.
std::string childPath(const std::string& parent, const json& item, std::size_t index) {
    std::string own = "#";
    own += std::to_string(index + 1);
    if (item.is_object()) {
        auto it = item.find("name");
        if (it != item.end() && it->is_string() && !it->get<std::string>().empty()) {
            own = it->get<std::string>();
        }
    }
    return parent.empty() ? own : parent + "/" + own;
}

// Declared ahead because readChildren and readWidget call each other.
WidgetPtr readWidget(const json& item, const std::string& path, std::vector<std::string>& problems,
                     int depth);

void readChildren(Widget& parent, Props& p, std::vector<std::string>& problems, int depth) {
    const json* list = p.get("children");
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        p.wrong("children", "a list");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        WidgetPtr child = readWidget(item, childPath(p.path(), item, i), problems, depth + 1);
        // The reason is already in the problem list, and the remaining siblings are still read.
        if (!child) {
            continue;
        }
        // readWidget has stored the z-order on the child; addChild takes it as an argument, so it
        // is handed over again.
        const int z = child->localZOrder();
        // Tested before ScrollView, so that a page view gets its pages through addPage even if it
        // is a scroll view as well.
        if (auto* pages = dynamic_cast<PageView*>(&parent)) {
            // The cast alone would also accept scroll views and page views, which are Panels by
            // type; the kind test keeps them out.
            if (auto page = std::dynamic_pointer_cast<Panel>(child);
                page && child->kind() == WidgetKind::Panel) {
                pages->addPage(page);
            } else {
                problems.push_back(childPath(p.path(), item, i) + ": a page view holds only panels");
            }
        } else if (auto* scroll = dynamic_cast<ScrollView*>(&parent)) {
            // Content belongs in the inner container, whose size "innerSize" sets, and not
            // directly under the scroll view.
            scroll->innerContainer().addChild(child, z);
        } else {
            parent.addChild(child, z);
        }
    }
}

// Deep enough for any real layout; a deeper one is a broken file, not a page.
constexpr int kMaxDepth = 64;

// Returns null, after reporting why, when the item is not an object, lies too deep or has no
// usable kind. Nothing below such an item is read.
WidgetPtr readWidget(const json& item, const std::string& path, std::vector<std::string>& problems,
                     int depth) {
    if (!item.is_object()) {
        problems.push_back(path + ": a widget must be an object");
        return nullptr;
    }
    // The root has depth 0, so 65 levels are accepted and the first widget at depth 65 is
    // reported. The limit also bounds the recursion, and with it the use of the stack.
    if (depth > kMaxDepth) {
        problems.push_back(path + ": widgets nested deeper than " + std::to_string(kMaxDepth));
        return nullptr;
    }
    Props p(item, path, problems);
    const auto kindText = p.text("kind");
    const std::optional<WidgetKind> kind = kindText ? kindFromName(*kindText) : std::nullopt;
    WidgetPtr w = kind ? makeWidget(*kind) : nullptr;
    if (!w) {
        p.problem(kindText ? "unknown kind \"" + *kindText + "\"" : "no \"kind\"");
        return nullptr;
    }
    // The order matters. Textures and text offer their own size first, then the common properties
    // apply an authored "size" over it, and what depends on the final size comes last.
    readKindProperties(*w, p);
    readCommonProperties(*w, p);
    readSizedProperties(*w, p);
    // Kept on the widget itself, so a root (which no parent adds) has its authored z-order too.
    if (const json* z = p.get("z"); z != nullptr && z->is_number_integer()) {
        w->setLocalZOrder(z->get<int>());
    } else if (z != nullptr) {
        // nlohmann::json keeps a number written with a decimal point as a float, so 3.0 lands here
        // while 3 is accepted.
        p.wrong("z", "a whole number");
    }
    // The children come after the widget's own properties, so they are added to a parent that is
    // already set up. This must also precede reportUnused, which would otherwise list "children"
    // as unknown.
    readChildren(*w, p, problems, depth);
    p.reportUnused();
    return w;
}

} // namespace

LayoutDocument readLayout(std::string_view text) {
    LayoutDocument doc;
    // Parses without exceptions; a syntax error gives a discarded value. The document has to live
    // until the end of the function, because Props and the readers refer into it without copying
    // it.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        doc.problems.push_back("not a JSON object");
        return doc;
    }
    // The empty path leaves messages about the top object without a prefix.
    Props top(document, "", doc.problems);
    // The version is settled before anything else is read. A missing or different one ends the
    // reading without a root, since the other keys may mean something else there.
    if (auto version = top.number("layout"); !version || *version != 1) {
        top.problem("\"layout\" must be 1, the format version");
        return doc;
    }
    if (auto design = top.size("designSize")) {
        doc.designSize = *design;
    }
    const json* root = top.get("root");
    // "layout", "designSize" and "root" have been asked for by now, so other top-level keys are
    // reported before the problems of the tree.
    top.reportUnused();
    if (root == nullptr) {
        doc.problems.push_back("no \"root\" widget");
        return doc;
    }
    // Index 0 makes an unnamed root appear as "#1" in messages.
    doc.root = readWidget(*root, childPath("", *root, 0), doc.problems, 0);
    if (doc.root) {
        // Layout starts once the whole tree exists, so alignments and margins are worked out from
        // complete sizes. A root that is not a Panel is returned as it was read.
        if (auto* panel = dynamic_cast<Panel*>(doc.root.get())) {
            panel->doLayout();
        }
    }
    return doc;
}

} // namespace ui
