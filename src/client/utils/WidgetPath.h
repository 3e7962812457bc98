#pragma once

// A widget path: one child name, or a list of child names, each the name of a direct child
// of the widget the name before it reached. No name at all stands for the root itself.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class WidgetPath {
public:
    WidgetPath() = default;
    WidgetPath(const char* name) : names_{name} {}
    WidgetPath(std::string_view name) : names_{std::string(name)} {}
    WidgetPath(std::string name) : names_{std::move(name)} {}
    WidgetPath(std::initializer_list<std::string> names) : names_(names) {}
    WidgetPath(std::vector<std::string> names) : names_(std::move(names)) {}

    const std::vector<std::string>& names() const { return names_; }
    bool empty() const { return names_.empty(); }
    // The names joined by "/", for console lines.
    std::string text() const;

private:
    std::vector<std::string> names_;
};
