#pragma once

// The base of every page: full-screen feature screens, pop-up cards and dialogs, and the tab
// pages inside tab shells. A page owns one layout, fits it to the window, plays one of six
// entry animations over the three groups its class fills, plays the matching exit, and is
// destroyed together with the layout's sprite atlases. Pages are children of the running
// scene found by their node tag (clsPageManager); there is no page stack.
//
// A page class: calls this constructor with its layout path, sets its tag (kTag*), binds its
// widgets by path once, fills FirstContent / ShowContent / LastContent; overrides show() to
// add itself (addToRunningScene) and play showWithType; closes with hideAndDestroy or destroy;
// redraws in update().

#include "client/pages/PageContent.h"
#include "client/pages/PageMemory.h"
#include "client/pages/PageShowType.h"
#include "client/scene/BaseWidget.h"
#include "platform/ui/Widget.h"

#include <optional>
#include <string>
#include <vector>

struct PageStage;

class clsBasePage : public clsBaseWidget {
public:
    // Loads the layout. With fit, the root takes the window's size and sits centred on the
    // window; without, it keeps its authored size and position. The page takes the root's
    // authored z-order. A layout that does not load leaves an empty panel as the root (the
    // loader has logged why), so the page still works.
    explicit clsBasePage(std::string uiFile, bool fit = true);

    const std::string& uiFile() const { return uiFile_; }
    // The layout's root, the page's only child from this class.
    ::ui::Widget& uiRoot() const { return *ui_; }
    // The kind last used to show (or given to hide) the page.
    std::optional<PageShowType> showType() const { return showType_; }

    // Makes the page visible, lays the layout out anew and plays the entry; when it has
    // finished the root takes touches.
    void showWithType(PageShowType kind);
    // Plays the exit of the kind (default: the one shown with; it becomes the shown kind) and
    // answers how long to wait before the page may be destroyed.
    double hideWithType(std::optional<PageShowType> kind = std::nullopt);
    // hideWithType, then destroy once the exit has played.
    virtual void hideAndDestroy();
    // Drops the layout's sprite atlases and removes the page from its parent at once.
    void destroy();
    // Destroyed, or cleaned up with its scene: such a page is never shown from a queue.
    bool isDestroyed() const { return destroyed_; }

    // --- the hooks of the page contract; the base versions do nothing ---
    // Adds the page where it belongs and plays its entry; what the page manager calls.
    virtual void show() {}
    // A page's own way of hiding (pages that have one).
    virtual void hide() {}
    // Redraws the page from the player record.
    virtual void update() {}
    virtual void clean() {}

protected:
    // Adds the page to the running scene at the z-order given, else at its own (the root's
    // authored one); false (with a console line) when none runs.
    bool addToRunningScene(std::optional<int> zOrder = std::nullopt);
    // Page classes that override it call it too, so a queued page knows it is gone.
    void onCleanup() override;

    // The groups the animations play over (FirstContent, ShowContent, LastContent). For Move,
    // ShowContent entries 1 to 4 slide in from the left, the right, the top and the bottom.
    ContentGroup FirstContent;
    ContentGroup ShowContent;
    ContentGroup LastContent;

    ::ui::WidgetPtr ui_;

private:
    PageStage stage();

    std::string uiFile_;
    // The atlases the layout load added, which destroy drops.
    std::vector<std::string> atlases_;
    std::optional<PageShowType> showType_;
    PageMemory memory_;
    bool destroyed_ = false;
};
