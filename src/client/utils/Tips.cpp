/*
 * Lets the installed listener, if there is one, hear a tip before its id is printed.
 */
#include "client/utils/Tips.h"

#include "client/utils/Console.h"

#include <utility>

namespace {

TipListener& listener() {
    static TipListener current;
    return current;
}

} // namespace

void showTips(const TipRequest& tip, TipHandler confirm, TipHandler cancel) {
    // Works on a copy, so a listener may replace itself through setTipListener while it runs.
    if (TipListener hear = listener()) {
        hear(tip, confirm, cancel);
    }
    echoInfo("tip " + std::to_string(tip.id));
}

TipListener setTipListener(TipListener next) {
    return std::exchange(listener(), std::move(next));
}
