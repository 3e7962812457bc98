#pragma once

// Tips: every message the client shows for a rule, a refusal or a server error, addressed by
// its id (server result codes are tip ids). The tip table and its dialogs and toasts plug in
// behind showTips; until then a tip is written to the console.

#include <functional>
#include <string>
#include <variant>
#include <vector>

using TipId = int;
// A printf-style argument of a tip's text.
using TipArg = std::variant<double, std::string>;

// A tip id, or an id with the arguments of its text.
struct TipRequest {
    TipRequest(TipId tipId) : id(tipId) {}
    TipRequest(TipId tipId, std::vector<TipArg> tipArgs) : id(tipId), args(std::move(tipArgs)) {}

    TipId id;
    std::vector<TipArg> args;
};

using TipHandler = std::function<void()>;

void showTips(const TipRequest& tip, TipHandler confirm = {}, TipHandler cancel = {});

// Hears every tip, with its handlers, before it is shown (the test bed records them).
using TipListener =
    std::function<void(const TipRequest& tip, const TipHandler& confirm, const TipHandler& cancel)>;
// Returns the listener it replaces; an empty one removes it.
TipListener setTipListener(TipListener listener);
