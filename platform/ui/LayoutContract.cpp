/*
 * Checks a widget tree against two expectations: the prefixes of its own widget names, and a list
 * of paths with optional kinds. readContract turns JSON text into entries; checkLayoutFile takes
 * one entry, loads the base layout and the variants it finds, and runs checkContract on the
 * resulting trees. Findings travel as plain strings, name checks first and then the listed paths
 * in order, and an empty list means there was nothing to report.
 */
#include "platform/ui/LayoutContract.h"

#include "platform/ui/LayoutFile.h"
#include "platform/ui/WidgetLookup.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace ui {
namespace {

// More than one kind means that a widget of any of them fits the prefix.
struct Prefix {
    std::string_view prefix;
    std::vector<WidgetKind> kinds;
};

// Searched from the top, and the first match wins. No prefix here is the start of another, so the
// order is free now; a longer prefix that begins with a shorter one would have to stand before it.
const std::vector<Prefix>& prefixes() {
    static const std::vector<Prefix> table{
        {"pnl_", {WidgetKind::Panel}},
        {"img_", {WidgetKind::Image}},
        {"btn_", {WidgetKind::Button}},
        {"lbt_", {WidgetKind::Text}},
        {"lba_", {WidgetKind::AtlasLabel}},
        {"lbf_", {WidgetKind::BitmapLabel}},
        {"lbl_", {WidgetKind::Text, WidgetKind::AtlasLabel, WidgetKind::BitmapLabel}},
        {"ldb_", {WidgetKind::LoadingBar}},
        {"chb_", {WidgetKind::CheckBox}},
        {"slv_", {WidgetKind::ScrollView}},
        {"pgv_", {WidgetKind::PageView}},
        {"sld_", {WidgetKind::Slider}},
    };
    return table;
}

std::string kindList(const std::vector<WidgetKind>& kinds) {
    std::string out;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        out += (i == 0 ? "" : " or ") + std::string(kindName(kinds[i]));
    }
    return out;
}

// Walks depth first and looks at children, so the name of the starting node itself is not checked.
// The path grows by one name per named widget: btn_ok inside pnl_top is reported as
// "pnl_top/btn_ok".
void checkNames(engine::Node& node, const std::string& path, std::vector<std::string>& out) {
    for (const auto& child : node.children()) {
        const auto* widget = dynamic_cast<const Widget*>(child.get());
        // The path goes down unchanged here, so a named widget below such a node is reported
        // directly under its nearest named ancestor.
        if (widget == nullptr || child->name().empty()) {
            // Unnamed and internal nodes: their children may still be named.
            checkNames(*child, path, out);
            continue;
        }
        const std::string here = path.empty() ? child->name() : path + "/" + child->name();
        const std::vector<WidgetKind> kinds = kindsForName(child->name());
        if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), widget->kind()) == kinds.end()) {
            out.push_back("wrong kind: " + here + " is " + std::string(kindName(widget->kind())) +
                          ", its name says " + kindList(kinds));
        }
        checkNames(*child, here, out);
    }
}

} // namespace

// The match is case-sensitive and looks at the start of the name: "btn_ok" gives Button, "Btn_ok"
// gives an empty list.
std::vector<WidgetKind> kindsForName(std::string_view name) {
    for (const Prefix& p : prefixes()) {
        if (name.starts_with(p.prefix)) {
            return p.kinds;
        }
    }
    return {};
}

std::vector<std::string> checkContract(engine::Node& root, const std::vector<ContractPath>& paths) {
    std::vector<std::string> out;
    checkNames(root, "", out);
    for (const ContractPath& wanted : paths) {
        std::string missing;
        engine::Node* node = findPath(&root, wanted.path, &missing);
        if (node == nullptr) {
            out.push_back("missing: " + wanted.path + " (no \"" + missing + "\")");
            continue;
        }
        const std::vector<std::string> names = splitPath(wanted.path);
        // An explicit kind wins over the prefix. Without one, "pnl_top/btn_ok" must be a Button,
        // while "pnl_top/title" has no known prefix and just has to exist.
        const std::vector<WidgetKind> kinds = wanted.kind     ? std::vector<WidgetKind>{*wanted.kind}
                                              : names.empty() ? std::vector<WidgetKind>{}
                                                              : kindsForName(names.back());
        if (kinds.empty()) {
            continue;
        }
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget == nullptr || std::find(kinds.begin(), kinds.end(), widget->kind()) == kinds.end()) {
            out.push_back("wrong kind: " + wanted.path + " is " +
                          (widget ? std::string(kindName(widget->kind())) : std::string("not a widget")) +
                          ", expected " + kindList(kinds));
        }
    }
    return out;
}

// Bad parts are reported and dropped one by one, and the rest is still used. A layout whose value
// is not a list gives no entry; one with an empty list gives an entry without paths, so its name
// prefixes are still checked.
std::vector<ContractEntry> readContract(std::string_view text, std::vector<std::string>& problems) {
    using json = nlohmann::json;
    std::vector<ContractEntry> entries;
    // The last argument turns parse exceptions off: a syntax error yields a discarded value
    // instead.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back("a contract must be a JSON object of layout paths");
        return entries;
    }
    for (const auto& [layout, list] : doc.items()) {
        ContractEntry entry{layout, {}};
        if (!list.is_array()) {
            problems.push_back(layout + ": the paths must be a list");
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& item = list[i];
            if (item.is_string()) {
                entry.paths.push_back({item.get<std::string>(), std::nullopt});
                continue;
            }
            // The contains() tests must come first, because operator[] on a const json requires
            // the key to exist.
            const bool shaped = item.is_object() && item.contains("path") && item["path"].is_string() &&
                                (!item.contains("kind") || item["kind"].is_string());
            std::optional<WidgetKind> kind;
            if (shaped && item.contains("kind")) {
                kind = kindFromName(item["kind"].get<std::string>());
            }
            // An unknown kind name has to be caught here; passed on as nullopt, it would be taken
            // for "use the prefix".
            if (!shaped || (item.contains("kind") && !kind)) {
                // By its place: writing the item out would recurse as deep as it nests.
                problems.push_back(layout + ": item " + std::to_string(i + 1) +
                                   " is neither a path nor {\"path\": ..., \"kind\": a widget kind}");
                continue;
            }
            entry.paths.push_back({item["path"].get<std::string>(), kind});
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::string> checkLayoutFile(const ContractEntry& entry) {
    std::vector<std::string> out;
    std::vector<std::string> files{entry.layout};
    // With no variant on disk, chooseLayoutVariant returns the path it was given, so a differing
    // name is what shows that one exists. If only the ipad form of "shop.json" is there, the files
    // are "shop.json" and "shop_ipad.json".
    for (const char* form : {"ipad", "iphone4"}) {
        const std::string variant = chooseLayoutVariant(entry.layout, {form, {}});
        if (variant != entry.layout) {
            files.push_back(variant);
        }
    }
    for (const std::string& file : files) {
        LoadedLayout loaded = loadLayout(file);
        for (const std::string& problem : loaded.problems) {
            out.push_back(file + ": " + problem);
        }
        // Without a tree, the load problem stands alone instead of being followed by a "missing"
        // line for each path.
        if (!loaded.root) {
            continue;
        }
        for (const std::string& problem : checkContract(*loaded.root, entry.paths)) {
            out.push_back(file + ": " + problem);
        }
    }
    return out;
}

} // namespace ui
