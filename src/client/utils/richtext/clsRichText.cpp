/*
 * Fills the widget from a document or from colour markup. Both routes begin with clear, which
 * drops the old elements and restores the created size, then add elements and finish the layout
 * with formatText. For a document, addLink also reports which link elements take taps, and
 * setContent binds those through the element views after the layout. The installed RichLinks gives
 * names, colours and tap handling, and may be absent.
 */
#include "client/utils/richtext/clsRichText.h"

#include "client/utils/richtext/RichLinks.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr engine::Color3 kBlack{0, 0, 0};
constexpr engine::Color3 kYellow{255, 255, 0};
constexpr engine::Color3 kUnknownLinkColor{255, 255, 255};
constexpr double kOutlineWidth = 1;
constexpr double kOpaque = 255;
// All rich texts use the default font.
constexpr std::string_view kDefaultFont;

ui::RichElement textElement(int tag, ColorCode code, std::string_view text, double size,
                            std::optional<engine::Color3> outline) {
    if (outline) {
        return ui::RichElement::makeText(tag, code.color, code.opacity, text, kDefaultFont, size, *outline,
                                         kOutlineWidth);
    }
    return ui::RichElement::makeText(tag, code.color, code.opacity, text, kDefaultFont, size);
}

// A player's id goes under "id", the id of the other kinds under "type". A source that is not a
// table, or is read-only, is skipped, and the link is still shown.
void writeBack(const RichLinkPart& link, int tag) {
    if (!link.source.isTable() || link.source.asTable()->readOnly()) {
        return;
    }
    link.source.set("tag", tag);
    link.source.set(link.kind == RichLinkKind::Player ? "id" : "type", static_cast<double>(link.id));
}

} // namespace

std::shared_ptr<clsRichText> clsRichText::create(engine::Size size) {
    auto widget = std::make_shared<clsRichText>();
    widget->fixedSize_ = size;
    widget->setContentSize(size);
    return widget;
}

void clsRichText::clear(Value content) {
    content_ = std::move(content);
    removeAllElements();
    setContentSize(fixedSize_);
}

void clsRichText::setContent(const Value& document, bool touchable) {
    clear(document);
    std::optional<RichContent> parsed =
        document.isText() ? parseRichContentJson(document.asText()) : parseRichContent(document);
    // An unreadable document leaves the widget empty, although content() already returns that
    // document.
    if (!parsed) {
        formatText();
        return;
    }
    std::vector<LinkTap> taps;
    for (const RichPart& part : parsed->parts) {
        if (auto* text = std::get_if<RichTextPart>(&part)) {
            pushBackElement(textElement(text->tag, text->color, text->text, text->fontSize, text->outline));
        } else if (auto* image = std::get_if<RichImagePart>(&part)) {
            pushBackElement(
                ui::RichElement::makeImage(image->tag, image->tint.color, image->tint.opacity, image->path));
        } else {
            if (auto tap = addLink(std::get<RichLinkPart>(part), touchable)) {
                taps.push_back(*tap);
            }
        }
    }
    // The loop below works on views, so the new elements have to be laid out first.
    formatText();
    // By element, not by tag: a document's own texts and images may carry a link's tag.
    RichLinks* links = richLinks();
    // Every view is checked, so a link whose element has more than one view answers taps on each
    // of them.
    for (const std::shared_ptr<ui::RichElementView>& view : elementViews()) {
        const auto tap = std::find_if(taps.begin(), taps.end(), [&view](const LinkTap& t) {
            return t.element == view->elementIndex();
        });
        if (tap != taps.end() && links != nullptr) {
            view->setTouchEnabled(true);
            links->bindTap(*view, tap->kind, tap->id);
        }
    }
}

std::optional<clsRichText::LinkTap> clsRichText::addLink(const RichLinkPart& link, bool touchable) {
    // Each link uses up a number, whether or not it takes taps.
    const int tag = nextTag_++;
    writeBack(link, tag);
    RichLinks* links = richLinks();
    std::string shown;
    engine::Color3 color = kYellow;
    // False without an installed implementation, and the && in the player branch then stops before
    // links->ownPlayerId() is called through a null pointer.
    bool tappable = touchable && links;
    if (link.kind == RichLinkKind::Player) {
        shown = link.playerName;
        tappable = tappable && link.id != links->ownPlayerId();
    } else {
        std::optional<RichLinkLabel> label = links ? links->label(link.kind, link.id) : std::nullopt;
        if (label) {
            shown = "[" + label->name + "]";
            // An item link stays yellow whatever colour its label has; the other kinds take the
            // label's colour.
            color = link.kind == RichLinkKind::Item ? kYellow : label->color;
        } else {
            // A row this build does not know: its id, and nothing to open.
            shown = "[" + std::to_string(link.id) + "]";
            color = kUnknownLinkColor;
            tappable = false;
        }
        tappable = tappable && link.kind != RichLinkKind::Item;
    }
    // Read before the push, the size is the index the new element will get: with two elements
    // already in the list, the link becomes element 2. setContent matches views against this
    // index.
    const std::size_t element = elements().size();
    pushBackElement(ui::RichElement::makeText(tag, color, kOpaque, shown, kDefaultFont, link.fontSize));
    if (!tappable) {
        return std::nullopt;
    }
    return LinkTap{element, link.kind, link.id};
}

void clsRichText::setString(std::string_view markup, double fontSize, bool outline) {
    clear(Value(markup));
    const std::optional<engine::Color3> outlineColor =
        outline ? std::optional<engine::Color3>(kBlack) : std::nullopt;
    std::vector<MarkupRun> runs = shownMarkupRuns(markup);
    // The limit counts runs, since each run becomes one element. The log line is built before the
    // cut, so it gives the full number.
    if (runs.size() > kRichContentMostElements) {
        host::logLine("rich text: " + std::to_string(runs.size()) + " colour runs, only the first " +
                      std::to_string(kRichContentMostElements) + " are shown");
        runs.resize(kRichContentMostElements);
    }
    for (const MarkupRun& run : runs) {
        // The link counter starts at 1, so tag 0 never equals the tag of a link.
        pushBackElement(textElement(0, run.code, run.text, fontSize, outlineColor));
    }
    formatText();
}
