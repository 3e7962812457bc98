#pragma once

// The tip table `g_messageTips`, built once from res/client/messageTips.json, which the
// build compiles in (tips are shown before the resource folder is up to date).

#include "client/utils/tips/TipEntry.h"

#include <map>
#include <string_view>

using MessageTips = std::map<TipId, TipEntry>;

extern const MessageTips& g_messageTips;

// The rows of a tip document {"tips": [{"id", "kind", "text"}, ...]}. A row that cannot be
// read (no whole-number id, a kind other than 1 or 2, no text, an id seen before) is left
// out with a log line naming the file and the row; a document that is not JSON gives an
// empty table and a log line.
MessageTips readMessageTips(std::string_view json, std::string_view fileName);
