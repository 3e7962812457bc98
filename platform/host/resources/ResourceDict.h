#pragma once

// The resource dictionary: where a resource can be found, the files that are never served
// from the texture cache, and the switch of asynchronous resource loading. One instance per
// process, reached with ResourceDict::instance() (or resourceDict()).

#include <set>
#include <string>
#include <string_view>

namespace host {

class ResourceDict {
public:
    static ResourceDict& instance();

    // On disk, through the file utilities' search paths: what the engine's loaders (the
    // sprite-frame and texture caches, the layout reader) can open.
    bool isFileExist(std::string_view path) const;
    // Inside the registered packed resources, with non-empty bytes (PackedResources::hasFile).
    bool isFileInResZip(std::string_view path) const;

    // A file the game rewrites while it runs (the avatar "icon.jpg"). The texture cache reads
    // it anew on every request and never keeps it. The name matches a path that is the name
    // or ends in "/" + the name.
    void addIgnoreFile(std::string_view name);
    bool isIgnored(std::string_view path) const;

    // The switch of asynchronous resource loading, off at start. Loads here are synchronous
    // whatever it says; it is kept because the layout loader switches it on for a load and
    // restores it afterwards.
    bool isEnableAsyn() const { return asyn_; }
    void enableAsyn(bool on) { asyn_ = on; }

    // The ignore list empty and the switch off (for tests).
    void reset();

private:
    std::set<std::string, std::less<>> ignored_;
    bool asyn_ = false;
};

inline ResourceDict& resourceDict() {
    return ResourceDict::instance();
}

} // namespace host
