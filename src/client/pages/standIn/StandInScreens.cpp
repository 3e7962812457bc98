/*
 * Builds placeholder pages from table rows and registers a factory for each row under its tag and
 * feature ids. A page's constructor loads the layout, writes the text, binds the way to close and
 * adds the sub-pages; show() then gives the idle buttons an empty action before the page joins the
 * scene and fades in. The factories and lookups refer to rows of one static table, which lives as
 * long as the program.
 */
#include "client/pages/standIn/StandInScreens.h"

#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/units/bag/Bag.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kChildZOrder = 1;
// Room for two lines of a sub-page's text.
constexpr double kChildTextRow = 80;

// A sub-page that shows a line of text and has no action of its own; it is closed with the page
// that holds it.
class clsStandInChildPage : public clsBasePage {
public:
    explicit clsStandInChildPage(const StandInChild& child) : clsBasePage(child.layout, false) {
        setTag(child.tag);
        setLabelText(ui_.get(), clsStandInScreen::kTextPath, child.text, false);
        if (child.tapTarget) {
            // The empty handler is there to make the layout root take taps, so a tap on this page
            // counts as a touch.
            addTouchEndEvent(*ui_, [](ui::Widget&) {});
        }
    }
};

// The sub-pages of one parent share its place (tabs): each names itself a row lower than the
// one before, so their lines do not draw over each other.
void addChildren(clsStandInScreen& page, const StandInScreen& screen) {
    std::map<engine::Node*, int> shown;
    for (const StandInChild& child : screen.children) {
        engine::Node* parent = child.parent.empty() ? &page : getwidget(&page.uiRoot(), child.parent);
        if (parent == nullptr) {
            continue;
        }
        auto made = std::make_shared<clsStandInChildPage>(child);
        if (engine::Node* text = getwidget(&made->uiRoot(), clsStandInScreen::kTextPath)) {
            // The count for this parent is used and then raised: the first sub-page stays in
            // place, the second moves down 80 points and the third 160. Another parent starts
            // again at 0.
            text->setPosition(text->position().x, text->position().y - shown[parent]++ * kChildTextRow);
        }
        parent->addChild(made, kChildZOrder, child.tag);
    }
}

// A button the stand-in gives no action still takes its taps through the shared touch helpers,
// so a tutorial stage waiting for a tap on it goes on.
void bindIdleButtons(engine::Node& node) {
    // The bag and everything below it are left out of the walk, so its buttons keep what they
    // have.
    if (dynamic_cast<clsBag*>(&node) != nullptr) {
        return;
    }
    if (auto* button = dynamic_cast<ui::Button*>(&node); button != nullptr && !button->isUsedOwnStyle()) {
        addButtonEvent(*button, [](ui::Widget&) {});
    }
    for (const engine::NodePtr& child : node.children()) {
        bindIdleButtons(*child);
    }
}

PagePtr makeStandIn(const StandInScreen& screen) {
    return std::make_shared<clsStandInScreen>(screen);
}

} // namespace

const std::vector<StandInScreen>& standInScreens() {
    static const std::vector<StandInScreen> screens{};
    return screens;
}

// The pointer leads into the static table, so callers may keep it.
const StandInScreen* standInScreen(int tag) {
    const auto& screens = standInScreens();
    const auto found = std::ranges::find(screens, tag, &StandInScreen::tag);
    return found != screens.end() ? &*found : nullptr;
}

clsStandInScreen::clsStandInScreen(const StandInScreen& screen)
    : clsBasePage(screen.layout), text_(screen.text), fullScreen_(screen.fullScreen) {
    setTag(screen.tag);
    setLabelText(ui_.get(), kTextPath, text_, false);
    // Without a close button the whole root closes the page. A close path that finds no button
    // binds nothing.
    if (screen.close.empty()) {
        addTouchEndEvent(*ui_, [this](ui::Widget&) { close(); });
    } else if (auto* button = getwidget<ui::Button>(ui_.get(), screen.close)) {
        addButtonEvent(*button, [this](ui::Widget&) { close(); });
    }
    addChildren(*this, screen);
}

void clsStandInScreen::show(std::optional<int> zOrder) {
    // Done here and not in the constructor, because a derived page such as clsStandInLevelPage
    // binds its own buttons after the base constructor has run.
    bindIdleButtons(*this);
    if (addToRunningScene(zOrder)) {
        showWithType(PageShowType::FadeIn);
    }
}

void clsStandInScreen::close() {
    if (fullScreen_) {
        // A full-screen page brings the hub's widgets back before it goes; outside the main scene
        // there is no hub to restore.
        if (clsMainScene* hub = GetMainScene()) {
            hub->showUI();
        }
    }
    destroy();
}

void registerStandInPages() {
    clsPageManager& pages = GetPageManager();
    for (const StandInScreen& screen : standInScreens()) {
        // Holds a reference to the table's row, not to a local copy, so it stays valid when the
        // manager calls it after this function has returned.
        const PageFactory factory = [&screen] {
            return makeStandIn(screen);
        };
        pages.registerTagPage(screen.tag, factory);
        for (const FunctionPage feature : screen.features) {
            pages.registerFunctionPage(feature, factory);
        }
    }
}
