#pragma once

// The game's side of rich-text links: a partner, equipment or treasure link shows its row's
// name in the colour of its quality and opens the same card an icon opens (iconCardOpeners());
// an item link shows its name; another player's link asks the server for that player's card.

#include "client/utils/richtext/RichLinks.h"

class CardLinks : public RichLinks {
public:
    std::optional<RichLinkLabel> label(RichLinkKind kind, std::int64_t id) const override;
    std::int64_t ownPlayerId() const override;
    void open(RichLinkKind kind, std::int64_t id) override;
    // Through addTouchEndEvent; the tap opens with the links installed at that time.
    void bindTap(ui::Widget& element, RichLinkKind kind, std::int64_t id) override;
};

// Installs CardLinks as the rich-text links: the start-up registration.
void registerCardLinks();
