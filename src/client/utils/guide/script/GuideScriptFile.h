#pragma once

// The tutorial script as data: its events, their activation and their stages, read from a
// JSON document (res/client/guideScript.json is the shipped one, built into the program).
//
// {"recurring": {name: stage, ...}, "events": [{"label", "bit", "level", "done", "checkpoint",
//  "stages": [stage, ...]}, ...]}
//
// A stage is {"type" (NONE, TOUCH_END by default, DRAG, LINEUP), "flag" (BATTLE, LINEUP),
// "offset" [x, y] (TOUCH_END), "swap" [from, to] (LINEUP), "path", "dialogue"}, or
// {"use": a recurring stage's name} with any of those keys replacing the recurring stage's.
// A path starts with the scene's tag name; each step after it is a tag name ("kTagHeroPage")
// or a number (a child by tag), a method step ("getGuideTarget(2)"), "{}" (the current node's
// layout root) or names joined by "/" (one name list under the layout root).

#include "client/utils/guide/GuideEvent.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

using GuideEventList = std::vector<std::unique_ptr<clsGuideEvent>>;

// The events in the document's order; nothing, with one log line naming the file and the
// event and stage, when any part of it is not of the form above.
std::optional<GuideEventList> readGuideScript(std::string_view json, std::string_view fileName);

// The shipped script's events (none, after its log line, should it not read).
GuideEventList builtInGuideEvents();
