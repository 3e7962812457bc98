/*
 * Keeps a table from page tags to page factories. Callers register a factory under a tag once;
 * later, a lookup by tag runs that factory, and showing a page builds on the same lookup. A
 * refused registration or an unknown tag is logged and changes nothing.
 */
#include "client/pages/PageManager.h"
#include "client/utils/Console.h"
#include "platform/engine/Node.h"

#include <string>

bool clsPageManager::registerTagPage(int tag, PageFactory factory) {
    if (tag == engine::Node::kNoTag) {
        echoError("registerTagPage: a page needs a tag");
        return false;
    }
    if (!factory) {
        echoError("registerTagPage: no factory given for page tag " + std::to_string(tag));
        return false;
    }
    // emplace never overwrites, so the factory registered first stays in place.
    if (!tagFactories_.emplace(tag, std::move(factory)).second) {
        echoError("registerTagPage: page tag " + std::to_string(tag) + " is registered already");
        return false;
    }
    return true;
}

PagePtr clsPageManager::createTagPage(int tag) const {
    const auto it = tagFactories_.find(tag);
    if (it == tagFactories_.end()) {
        echoInfo("createTagPage: page tag " + std::to_string(tag) + " is not registered");
        return nullptr;
    }
    return it->second();
}

void clsPageManager::showTagPage(int tag) const {
    if (PagePtr page = createTagPage(tag)) {
        page->show();
    }
}
