/*
 * Builds a set of allowed widgets and installs it as the touch filter's callback, which answers
 * true to block a widget and false to let it through. The set lives inside the callback, so
 * replacing the callback also replaces the whitelist.
 */
#include "client/utils/game/TouchWhitelist.h"

#include "client/utils/Console.h"
#include "client/utils/TouchFilter.h"

#include <memory>
#include <set>

namespace {

// Owner comparison, so a destroyed widget's entry never lets a new one at its address through.
using Whitelist = std::set<std::weak_ptr<const engine::Node>, std::owner_less<>>;

void install(Whitelist whitelist) {
    setEventIntercept([whitelist = std::move(whitelist)](const ui::Widget& widget) {
        if (whitelist.contains(widget.weak_from_this())) {
            return false;
        }
        echoInfo("事件拦截 " + widget.name());
        return true;
    });
}

} // namespace

void addUnIntercept(const ui::Widget& widget) {
    install({widget.weak_from_this()});
}

void addUnIntercept(const std::vector<const ui::Widget*>& widgets) {
    Whitelist whitelist;
    for (const ui::Widget* widget : widgets) {
        // Null entries are skipped; if none remain, the empty set blocks every widget.
        if (widget != nullptr) {
            whitelist.insert(widget->weak_from_this());
        }
    }
    install(std::move(whitelist));
}

void stopIntercept() {
    setEventIntercept({});
}
