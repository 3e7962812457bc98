#pragma once

// What a chat line shows: its kind (text, voice or system, by the fields it carries), the
// rich-content document of its channel line and of its ticker line. The sender's name is the
// element tagged kNameTag, a voice line's icon the image tagged kVoiceIconTag.

#include "common/base/Value.h"

#include <chat.pb.h>

enum class ChatLineKind { Text, Voice, System, Empty };

inline constexpr int kChatNameTag = 1000;
inline constexpr int kChatVoiceIconTag = 1001;
inline constexpr const char* kVoiceIconFrame = "res/UI/liaotian/img_bofangBG%d.png";
inline constexpr const char* kVoiceIconRest = "res/UI/liaotian/img_bofangBG3.png";

ChatLineKind chatLineKind(const msgrecevicechat& line);
// A system line's document is its `sys` text as it came.
Value channelLineDocument(const msgrecevicechat& line);
// Led by the channel's mark and the sender's name in the channel's colour.
Value tickerLineDocument(const msgrecevicechat& line);
