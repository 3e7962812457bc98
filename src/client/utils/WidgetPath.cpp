/*
 * Builds the console form of a path: "a" and "b" give "a/b", no names an empty text.
 */
#include "client/utils/WidgetPath.h"

std::string WidgetPath::text() const {
    std::string joined;
    for (const std::string& name : names_) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += name;
    }
    return joined;
}
