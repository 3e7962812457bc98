/*
 * Reads a layout source, has it parsed, and writes it out as JSON, one base document and one for
 * each known device variant the source mentions. generateFiles does the disk work around
 * generateDocuments, which gathers the variants in use and builds a complete document for each by
 * walking the widget tree. A variant's document is not a list of differences: it repeats the base
 * properties and puts the variant's values in their place. Nothing in the output folder is touched
 * until the source has parsed.
 */
#include "tools/layoutgen/LayoutGen.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace layoutgen {
namespace {

// The client's design size, the one the reader is given when the source names none.
const Json kDesignSize = Json::array({640, 1136});

// Properties with an empty variant hold for every device and add nothing to the set.
void collectVariants(const std::vector<Property>& properties, std::set<std::string>& out) {
    for (const Property& p : properties) {
        if (!p.variant.empty()) {
            out.insert(p.variant);
        }
    }
}

// Walks the whole tree, so one property on a deeply nested widget is enough to call for a variant
// document.
void collectVariants(const SourceWidget& w, std::set<std::string>& out) {
    collectVariants(w.properties, out);
    for (const SourceWidget& child : w.children) {
        collectVariants(child, out);
    }
}

// Sets a dotted key as nested members: "title.text" -> {"title": {"text": ...}}.
void setMember(Json& object, const std::string& key, const Json& value) {
    // Splits at the first dot and recurses on the rest. Indexing returns the member if it is
    // already there, so "title.text" and "title.color" end up in the same "title" object.
    const std::size_t dot = key.find('.');
    if (dot == std::string::npos) {
        object[key] = value;
    } else {
        setMember(object[key.substr(0, dot)], key.substr(dot + 1), value);
    }
}

// Each key once, in the order it first appears, with the variant's value where there is one.
void writeProperties(const std::vector<Property>& properties, const std::string& variant, Json& out) {
    std::vector<std::string> done;
    for (const Property& p : properties) {
        // A key may be listed several times, once per variant; its first appearance settles the
        // value for all of them.
        if (std::find(done.begin(), done.end(), p.key) != done.end()) {
            continue;
        }
        done.push_back(p.key);
        const Property* chosen = nullptr;
        // A base value is taken only while nothing is chosen, and a value for the wanted variant
        // replaces whatever was chosen, wherever it stands in the list. With size 100,50 for all
        // and 200,80 for a variant "wide", "wide" gets 200,80 and the others 100,50.
        for (const Property& q : properties) {
            if (q.key == p.key && (q.variant.empty() || q.variant == variant) &&
                (chosen == nullptr || !q.variant.empty())) {
                chosen = &q;
            }
        }
        // A key written only for other variants is left out of this document.
        if (chosen != nullptr) {
            setMember(out, chosen->key, chosen->value);
        }
    }
}

Json widgetJson(const SourceWidget& w, const std::string& variant) {
    Json out = Json::object();
    // Rich-text elements are marked by "type" and widgets by "kind"; in the same way, a RichText
    // lists its content under "elements" and other widgets under "children".
    if (isElementType(w.kind)) {
        out["type"] = w.kind;
    } else {
        out["kind"] = w.kind;
    }
    if (!w.name.empty()) {
        out["name"] = w.name;
    }
    writeProperties(w.properties, variant, out);
    if (!w.children.empty()) {
        Json& list = out[w.kind == "RichText" ? "elements" : "children"];
        list = Json::array();
        for (const SourceWidget& child : w.children) {
            list.push_back(widgetJson(child, variant));
        }
    }
    return out;
}

Json documentJson(const LayoutSource& source, const std::string& variant) {
    // The header is resolved for the variant as well, so a variant can have its own design size.
    // Only "design" is taken from it.
    Json header = Json::object();
    writeProperties(source.header, variant, header);
    return Json{{"layout", 1},
                {"designSize", header.contains("design") ? header["design"] : kDesignSize},
                {"root", widgetJson(source.root, variant)}};
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<LayoutDocument> generateDocuments(const LayoutSource& source) {
    std::set<std::string> used;
    collectVariants(source.header, used);
    collectVariants(source.root, used);
    std::vector<LayoutDocument> out{{"", documentJson(source, "")}};
    for (std::string_view variant : kVariants) {
        // Going through kVariants fixes the order of the documents, and a name outside it produces
        // none.
        if (used.contains(std::string(variant))) {
            out.push_back({std::string(variant), documentJson(source, std::string(variant))});
        }
    }
    return out;
}

bool generateFiles(const std::filesystem::path& source, const std::filesystem::path& outDir,
                   std::vector<std::string>& errors) {
    const std::string file = source.string();
    const std::optional<std::string> text = readFile(source);
    if (!text) {
        errors.push_back(file + ": not readable");
        return false;
    }
    const std::filesystem::path folder = source.parent_path();
    const PartsReader readParts = [&](const std::string& name) -> std::optional<PartsFile> {
        // Imports are found beside the source, whatever the working directory is. The path goes
        // along with the text.
        const std::filesystem::path path = folder / (name + ".parts");
        std::optional<std::string> parts = readFile(path);
        return parts ? std::optional<PartsFile>(PartsFile{path.string(), std::move(*parts)}) : std::nullopt;
    };
    ParsedSource parsed = parseSource(*text, file, readParts);
    if (!parsed.layout) {
        errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
        return false;
    }
    const std::string stem = source.stem().string();
    std::error_code ec;
    // A failure here is not reported at once; it shows when a document cannot be written below.
    std::filesystem::create_directories(outDir, ec);
    const std::vector<LayoutDocument> documents = generateDocuments(*parsed.layout);
    // A variant file from an earlier run would otherwise stay after the source dropped that
    // variant. A file that is not there is no error.
    for (std::string_view variant : kVariants) {
        const bool wanted = std::any_of(documents.begin(), documents.end(),
                                        [&](const LayoutDocument& d) { return d.variant == variant; });
        if (!wanted) {
            std::filesystem::remove(outDir / (stem + "_" + std::string(variant) + ".json"), ec);
        }
    }
    for (const LayoutDocument& doc : documents) {
        const std::filesystem::path out =
            outDir / (doc.variant.empty() ? stem + ".json" : stem + "_" + doc.variant + ".json");
        std::ofstream stream(out, std::ios::binary | std::ios::trunc);
        stream << doc.json.dump(2) << '\n';
        // Flushing brings out errors still held in the buffer, and a stream that failed to open
        // fails here too. Documents written before the failure stay on disk.
        if (!stream.flush()) {
            errors.push_back(out.string() + ": cannot be written");
            return false;
        }
    }
    return true;
}

} // namespace layoutgen
