/*
 * Finds open pages among the children of the running scene and works through two queues kept for a
 * scene change, one of pages to show and one of tags to destroy. No pointer to an open page is
 * stored: each operation looks the tag up again, so a page that has gone simply means nothing
 * happens. The queue of pages owns what it holds, while the other keeps bare tags that are
 * resolved only when it is processed.
 */
#include "client/pages/PageManager.h"

#include "client/utils/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <string>

clsBasePage* clsPageManager::getPage(int tag) const {
    engine::Scene* scene = engine::director().runningScene();
    if (tag == engine::Node::kNoTag || scene == nullptr) {
        return nullptr;
    }
    // The cast gives nullptr both when no child has the tag and when the child is not a page.
    return dynamic_cast<clsBasePage*>(scene->childByTag(tag));
}

void clsPageManager::hidePage(int tag) const {
    if (clsBasePage* page = getPage(tag)) {
        page->hide();
    }
}

void clsPageManager::hideAndDestroyPage(int tag) const {
    if (clsBasePage* page = getPage(tag)) {
        page->hideAndDestroy();
    }
}

void clsPageManager::destroyPage(int tag) const {
    if (clsBasePage* page = getPage(tag)) {
        page->destroy();
    }
}

void clsPageManager::updatePage(int tag) const {
    if (clsBasePage* page = getPage(tag)) {
        page->update();
    }
}

void clsPageManager::addWillAppearancePage(PagePtr page) {
    if (!page) {
        return;
    }
    // Tags must be unique in the queue, because showing a page destroys the open one of its tag: a
    // second page would close the first straight away.
    const bool tagQueued = std::any_of(willAppearancePages_.begin(), willAppearancePages_.end(),
                                       [&](const PagePtr& queued) { return queued->tag() == page->tag(); });
    if (tagQueued) {
        echoLog("WARN", "addWillAppearancePage: a page of tag " + std::to_string(page->tag()) +
                            " is queued already; " + page->uiFile() + " is not queued");
        return;
    }
    if (page->parent() != nullptr || page->isDestroyed()) {
        return;
    }
    willAppearancePages_.push_back(std::move(page));
}

void clsPageManager::showAllWillAppearancePages() {
    // Pages queued by a show below wait for the next entry.
    const std::vector<PagePtr> queued = std::move(willAppearancePages_);
    willAppearancePages_.clear();
    for (const PagePtr& page : queued) {
        // Checked again here although queueing checked it: the page may have changed since, even
        // through the show of a page earlier in this loop.
        if (page->isDestroyed() || page->parent() != nullptr) {
            echoInfo("showAllWillAppearancePages: " + page->uiFile() +
                     " was destroyed or shown since it was queued; not shown again");
            continue;
        }
        // The queued page has no parent yet, so the lookup can only find another page with this
        // tag, never the one about to be shown.
        destroyPage(page->tag());
        page->show();
    }
}

void clsPageManager::addWillDisapperancePageTag(int tag) {
    willDisappearancePageTags_.push_back(tag);
}

void clsPageManager::destroyAllWillDisapperancePages() {
    const std::vector<int> tags = std::move(willDisappearancePageTags_);
    willDisappearancePageTags_.clear();
    for (int tag : tags) {
        destroyPage(tag);
    }
}

// Drops the factories as well, so features have to register again before their pages can be built.
void clsPageManager::reset() {
    willAppearancePages_.clear();
    willDisappearancePageTags_.clear();
    factories_.clear();
    tagFactories_.clear();
}

clsPageManager& GetPageManager() {
    // The director is made first, so it outlives the pages the queue holds at exit.
    engine::director();
    static clsPageManager manager;
    return manager;
}
