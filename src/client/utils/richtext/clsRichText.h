#pragma once

// The client's rich-text widget: a fixed-size rich text that shows either a colour-markup
// string (`setString`) or a rich-content document (`setContent`). Links get tags from the
// widget's own counter (1 on, never reset), so the tags of one widget never repeat across
// contents; writers that attach their own handlers to texts or images use tags of 1000 and
// above. The counter's tag and the link's whole-number id are written back into the
// document's element, so a document held in memory shows the tags it was given.

#include "client/utils/richtext/RichContent.h"
#include "platform/ui/RichText.h"

class clsRichText : public ui::RichText {
public:
    static std::shared_ptr<clsRichText> create(engine::Size size);

    // Replaces what is shown by the document's elements: JSON text or a document in memory.
    // With `touchable`, partner, equipment, treasure and other players' links answer taps.
    void setContent(const Value& document, bool touchable = true);
    // Replaces what is shown by the runs of the markup, each a text of that size, with a
    // black outline 1 wide when `outline` is set.
    void setString(std::string_view markup, double fontSize = kRichTextDefaultSize, bool outline = false);
    // The last document or markup given, unchanged; "" at first.
    const Value& content() const { return content_; }

private:
    struct LinkTap {
        // Its place in the element list.
        std::size_t element;
        RichLinkKind kind;
        std::int64_t id;
    };

    void clear(Value content);
    // Adds the link's text; the tap it takes, when it takes one.
    std::optional<LinkTap> addLink(const RichLinkPart& link, bool touchable);

    engine::Size fixedSize_;
    int nextTag_ = 1;
    Value content_ = "";
};
