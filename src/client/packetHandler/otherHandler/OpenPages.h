#pragma once

// Finding the open page that a push concerns, as the interface it takes part through.

#include "client/pages/PageManager.h"
#include "client/utils/Lookup.h"

#include <string_view>

// The running scene's page with the tag, when it implements Hook.
template <class Hook>
Hook* openPage(int tag) {
    return dynamic_cast<Hook*>(GetPageManager().getPage(tag));
}

// The child with `tabTag` of the open page's panel, when it implements Hook.
template <class Hook>
Hook* openTab(int pageTag, std::string_view panel, int tabTag) {
    clsBasePage* page = GetPageManager().getPage(pageTag);
    engine::Node* holder = page != nullptr ? getwidget(&page->uiRoot(), panel) : nullptr;
    return holder != nullptr ? dynamic_cast<Hook*>(holder->childByTag(tabTag)) : nullptr;
}
