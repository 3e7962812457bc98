#pragma once

// The one place that finds open pages, keeps pages to open and to close across a scene
// change, and builds the page of a feature from its FunctionPage id.
//
// An open page is the running scene's direct child with the page's tag. The two queues are
// processed by the hub when it is entered (first the tags to close, then the pages to open),
// so a screen leaving a pushed scene (a battle, say) decides what the hub shows next.
//
// Feature pages are not named here: each feature registers the factory of its page under the
// FunctionPage ids it serves (or, for a page no id opens, under its page tag), from its start-up registration
// (not from a static initialiser, which a static library would drop). An id no feature registered yet builds
// nothing.

#include "client/pages/BasePage.h"
#include "common/logic/define/FunctionPage.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

using PagePtr = std::shared_ptr<clsBasePage>;
// Builds the page of a feature, not yet shown; nullptr when it cannot.
using PageFactory = std::function<PagePtr()>;

class clsPageManager {
public:
    // The running scene's direct child with that tag when it is a page; nullptr for no tag
    // (Node::kNoTag), no running scene or no such page.
    clsBasePage* getPage(int tag) const;
    // The found page's hide, hideAndDestroy, destroy or update; nothing without one.
    void hidePage(int tag) const;
    void hideAndDestroyPage(int tag) const;
    void destroyPage(int tag) const;
    void updatePage(int tag) const;

    // Queues a built page to be shown on the hub's next entry. Refused: no page, a page with a
    // tag already queued (with a console warning; the first stays), a page already in a tree
    // or destroyed. The queue keeps the page alive until it is shown.
    void addWillAppearancePage(PagePtr page);
    // In queue order: destroys the open page of the same tag, then shows the queued one. A
    // page destroyed or put in a tree since it was queued is dropped instead. The queue is
    // empty afterwards; pages queued while it runs wait for the next time.
    void showAllWillAppearancePages();
    // Queues a tag whose open page is destroyed on the hub's next entry.
    void addWillDisapperancePageTag(int tag);
    void destroyAllWillDisapperancePages();

    const std::vector<PagePtr>& willAppearancePages() const { return willAppearancePages_; }
    const std::vector<int>& willDisappearancePageTags() const { return willDisappearancePageTags_; }

    // The page of the feature comes from the factory registered for its id. False, with a
    // console line, for an id outside 1 to 36 (Faction has no page), an empty factory or an
    // id already registered.
    bool registerFunctionPage(FunctionPage id, PageFactory factory);
    // The feature's page, built but not shown; nullptr (with a console line) for an id
    // without a page or not registered.
    PagePtr createFunctionPage(FunctionPage id) const;
    // createFunctionPage, then the page's show when one was built.
    void showFunctionPage(FunctionPage id) const;

    // The same for the pages that no FunctionPage id opens, registered under their page tag
    // (kTag*): false, with a console line, for no tag (Node::kNoTag), an empty factory or a
    // tag already registered; nullptr for a tag not registered.
    bool registerTagPage(int tag, PageFactory factory);
    PagePtr createTagPage(int tag) const;
    void showTagPage(int tag) const;

    // Empties both queues and the registries, as at the start of the process.
    void reset();

private:
    std::vector<PagePtr> willAppearancePages_;
    std::vector<int> willDisappearancePageTags_;
    std::map<FunctionPage, PageFactory> factories_;
    std::map<int, PageFactory> tagFactories_;
};

// The manager, created on the first call.
clsPageManager& GetPageManager();
