/*
 * Decides whether a finished touch may act. acceptTouchEnd first drops ends that follow the last
 * taken one too closely; runFiltered then weighs the green set, the installed interception test
 * and the two guide flags. This state is shared by the whole process, so a touch of one widget can
 * hold back another.
 */
#include "client/utils/TouchFilter.h"

#include "client/utils/tips/ShowTips.h"
#include "platform/host/core/Clock.h"

#include <memory>
#include <set>
#include <utility>

bool g_bGuiding = false;
bool g_bGuideTargetTouchEnded = false;

namespace {

constexpr TipId kInterceptedTip = 1050;

// Owner comparison: an entry of a destroyed widget never matches a new one at its address.
using GreenSet = std::set<std::weak_ptr<const engine::Node>, std::owner_less<>>;

GreenSet& greenWidgets() {
    static GreenSet widgets;
    return widgets;
}

EventIntercept& interceptTest() {
    static EventIntercept test;
    return test;
}

// The process clock starts at 0 when the process does, which is when the helpers load.
double lastTouchEnd = 0;

} // namespace

// The widget must already be owned by a shared_ptr, since before that weak_from_this is empty and
// does not identify it.
void setGreen(const ui::Widget& widget, bool green) {
    GreenSet& widgets = greenWidgets();
    // Purged at each change, so destroyed widgets do not pile up in the set.
    std::erase_if(widgets, [](const auto& entry) { return entry.expired(); });
    if (green) {
        widgets.insert(widget.weak_from_this());
    } else {
        widgets.erase(widget.weak_from_this());
    }
}

bool isGreen(const ui::Widget& widget) {
    return greenWidgets().contains(widget.weak_from_this());
}

EventIntercept setEventIntercept(EventIntercept test) {
    return std::exchange(interceptTest(), std::move(test));
}

bool eventIntercept(const ui::Widget& widget) {
    const EventIntercept test = interceptTest();
    return test && test(widget);
}

bool acceptTouchEnd() {
    const double now = host::processTime();
    if (lastTouchEnd > now) {
        lastTouchEnd = now;
        return false;
    }
    // A dropped touch leaves the last time alone: after one taken at 5.00, an end at 5.06 is
    // dropped and one at 5.11 is taken.
    if (now - lastTouchEnd < kTouchDebounceSeconds) {
        return false;
    }
    lastTouchEnd = now;
    return true;
}

void resetTouchDebounce() {
    lastTouchEnd = host::processTime();
}

void runFiltered(ui::Widget& widget, const std::function<void(ui::Widget&)>& handler) {
    // Read once, so a handler that changes the widget's green state does not affect the steps
    // after it.
    const bool green = isGreen(widget);
    if (!green && eventIntercept(widget)) {
        showTips(kInterceptedTip);
        return;
    }
    if ((green || !g_bGuideTargetTouchEnded) && handler) {
        handler(widget);
    }
    // Comes after the handler, so the first guided touch still acts and only later ones are held
    // back. Changes the handler makes to g_bGuiding count here.
    if (g_bGuiding && !green) {
        g_bGuideTargetTouchEnded = true;
    }
}
