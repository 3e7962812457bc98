/*
 * Builds the rich-content documents of a chat line, one for the channel list and one for the
 * ticker. Both builders sort the line with chatLineKind, pass a system line's text through, and
 * otherwise list a tagged name, a separator and the content that pushContent adds.
 */
#include "client/pages/chat/ChatLines.h"

#include "common/logic/define/Constants.h"

#include <string>
#include <vector>

namespace {

constexpr int kFontSize = 24;
constexpr const char* kNameColor = "ff000000";
constexpr const char* kContentColor = "ffffffff";
constexpr const char* kWorldColor = "ffffff00";
constexpr const char* kClanColor = "FF3FD0F9";

// A tag of 0 leaves the key out, so only elements that are looked up later carry one.
Value text(std::string_view shown, const char* color, int tag = 0) {
    Value element = Value::table();
    element.set("t", "text");
    element.set("s", shown);
    element.set("c", color);
    element.set("f_s", kFontSize);
    if (tag != 0) {
        element.set("tag", tag);
    }
    return element;
}

// After the name: the text, or the voice icon and the clip's length (5').
void pushContent(std::vector<Value>& elements, const msgrecevicechat& line) {
    if (chatLineKind(line) == ChatLineKind::Text) {
        elements.push_back(text(line.content(), kContentColor));
        return;
    }
    Value icon = Value::table();
    icon.set("t", "image");
    icon.set("p", kVoiceIconRest);
    icon.set("tag", kChatVoiceIconTag);
    elements.push_back(icon);
    elements.push_back(text(std::to_string(line.voicelen()) + "'", kContentColor));
}

Value document(std::vector<Value> elements) {
    Value made = Value::table();
    made.set("s", Value::list(std::move(elements)));
    return made;
}

} // namespace

// The first field present wins, in the order content, voice id, sys: a line with both content and
// sys is Text. Presence counts, not length, so a content field set to an empty string is still
// Text.
ChatLineKind chatLineKind(const msgrecevicechat& line) {
    if (line.has_content()) {
        return ChatLineKind::Text;
    }
    if (line.has_voiceid()) {
        return ChatLineKind::Voice;
    }
    return line.has_sys() ? ChatLineKind::System : ChatLineKind::Empty;
}

Value channelLineDocument(const msgrecevicechat& line) {
    const ChatLineKind kind = chatLineKind(line);
    if (kind == ChatLineKind::System) {
        return Value(line.sys());
    }
    std::vector<Value> elements;
    // An Empty line still yields a document, with no elements and so without the sender's name.
    if (kind != ChatLineKind::Empty) {
        elements.push_back(text(line.sendername(), kNameColor, kChatNameTag));
        elements.push_back(text(" : ", kNameColor));
        pushContent(elements, line);
    }
    return document(std::move(elements));
}

Value tickerLineDocument(const msgrecevicechat& line) {
    const ChatLineKind kind = chatLineKind(line);
    if (kind == ChatLineKind::System) {
        return Value(line.sys());
    }
    std::vector<Value> elements;
    if (kind != ChatLineKind::Empty) {
        const bool world = line.type() == VAR_CHANNEL_WORLD;
        // The mark and the name form one element: a world line from Li starts with "(世界)Li" in
        // yellow, followed by " : ".
        elements.push_back(text((world ? "(世界)" : "(仙派)") + line.sendername(),
                                world ? kWorldColor : kClanColor, kChatNameTag));
        elements.push_back(text(" : ", kWorldColor));
        pushContent(elements, line);
    }
    return document(std::move(elements));
}
