/*
 * Copies a graph of tables with a map from each source to its copy and a list of copies still to
 * be filled.
 */
#include "common/base/Clone.h"

#include <unordered_map>
#include <utility>
#include <vector>

Value clone(const Value& x, bool plain) {
    if (!x.isTable()) {
        return x;
    }
    std::unordered_map<const Table*, TableRef> copies;
    // Tables whose copy exists but is not filled yet; a work list, so deep records cannot
    // exhaust the stack.
    std::vector<std::pair<const Table*, Table*>> unfilled;
    auto copyOf = [&](const Value& v) -> Value {
        if (!v.isTable()) {
            return v;
        }
        const Table* source = v.asTable().get();
        // The copy is registered before it is filled, so a table that contains itself finds its
        // own copy and the work ends.
        auto [it, isNew] = copies.try_emplace(source);
        if (isNew) {
            it->second = std::make_shared<Table>();
            if (!plain) {
                // The fallback is shared with the source, not copied.
                it->second->setFallback(source->fallback());
                it->second->setReadOnly(source->readOnly());
            }
            unfilled.emplace_back(source, it->second.get());
        }
        return Value(it->second);
    };

    Value root = copyOf(x);
    while (!unfilled.empty()) {
        // Taken by value, because the entry is popped and copyOf may grow the list.
        const auto [source, copy] = unfilled.back();
        unfilled.pop_back();
        for (const auto& [key, value] : source->entries()) {
            copy->rawSet(copyOf(key), copyOf(value));
        }
    }
    return root;
}
