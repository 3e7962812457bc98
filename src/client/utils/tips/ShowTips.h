#pragma once

// showTips: every message the client shows for a rule, a refusal or a server error. A tip is
// an id, or an id with arguments for its placeholders ({20112, 6}). Dialog tips take the
// handlers: confirm and cancel give OK on the left and Cancel on the right, confirm alone one
// OK button, none a dialog without buttons. Toast tips ignore the handlers. An id without a
// row shows a yellow toast with the id (and a log line); its handlers are not called.

#include "client/utils/tips/TipEntry.h"
#include "client/utils/tips/TipFormat.h"

#include <functional>
#include <vector>

inline constexpr TipId kTipGemShortage = 100000;
inline constexpr std::string_view kTipDialogTitle = "#FFFFFFFF通知";
inline constexpr std::string_view kTipMissingText = "#FFFFFF00未定义提示配置";

struct TipRequest {
    TipRequest(TipId tipId) : id(tipId) {}
    template <class... Args>
    requires(sizeof...(Args) >= 1) TipRequest(TipId tipId, Args&&... tipArgs)
        : id(tipId), args{TipArg(std::forward<Args>(tipArgs))...}, withArgs(true) {}

    TipId id;
    std::vector<TipArg> args;
    bool withArgs = false;
};

using TipHandler = std::function<void()>;

void showTips(const TipRequest& tip, TipHandler confirm = {}, TipHandler cancel = {});

// Hears every tip, with its handlers, before it is shown (the test bed records them).
using TipListener =
    std::function<void(const TipRequest& tip, const TipHandler& confirm, const TipHandler& cancel)>;
// Returns the listener it replaces; an empty one removes it.
TipListener setTipListener(TipListener listener);
