#pragma once

// What rich text needs to know and do for the links of a document: the shown name and name
// colour of a partner, equipment, treasure or item row, the player's own id, and what a tap
// on a link opens (the partner card, the equipment or treasure card, or a query of another
// player's card), and how a link takes its taps. The game installs its implementation once;
// without one, links show their id and take no taps.

#include "client/utils/richtext/RichContent.h"

#include <memory>

namespace ui {
class Widget;
}

struct RichLinkLabel {
    std::string name; // UTF-8
    engine::Color3 color;
};

class RichLinks {
public:
    virtual ~RichLinks() = default;
    // The row's name and the colour of its quality; nothing when no row has that id.
    virtual std::optional<RichLinkLabel> label(RichLinkKind kind, std::int64_t id) const = 0;
    virtual std::int64_t ownPlayerId() const = 0;
    virtual void open(RichLinkKind kind, std::int64_t id) = 0;
    // Makes a link's element answer taps with open(kind, id), through the game's own touch
    // handling (its debounce and the tutorial's filter).
    virtual void bindTap(ui::Widget& element, RichLinkKind kind, std::int64_t id) = 0;
};

// Installs the links' implementation and returns the previous one (nullptr: none).
std::shared_ptr<RichLinks> setRichLinks(std::shared_ptr<RichLinks> links);
RichLinks* richLinks();
