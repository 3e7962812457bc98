#pragma once

// What the tutorial asks of the screens it guides, each a small interface the screen
// implements, and the two parts installed from above: the dialogue page and the script.

#include "client/utils/guide/GuideTypes.h"
#include "platform/engine/Node.h"
#include "platform/ui/Widget.h"

#include <functional>
#include <memory>
#include <vector>

class clsGuideEvent;

// A node a method step reaches: the battle scene (the skill button of a hero's card) and the
// level-up page (its go button). It may call skipCurrentEvent itself.
class GuideTargetOwner {
public:
    virtual ~GuideTargetOwner() = default;
    virtual engine::Node* getGuideTarget(int argument) = 0;
};

// A node whose layout root name steps descend from; pages (clsBasePage) and paged lists
// (clsBag) are found without it.
class GuideLayoutOwner {
public:
    virtual ~GuideLayoutOwner() = default;
    virtual ui::Widget& uiRoot() const = 0;
};

// A scene with a counted pause of its field (the battle scene): a tap stage pauses it while
// it waits and resumes it when it completes.
class GuidePausableScene {
public:
    virtual ~GuidePausableScene() = default;
    virtual void pauseMainView() = 0;
    virtual void resumeMainView() = 0;
};

// A scene with the skip overlay (the hub): visible while a stage guides the player.
class GuideSkipScene {
public:
    virtual ~GuideSkipScene() = default;
    virtual ui::Widget& endGuide() const = 0;
};

// Shows the dialogue row of the id and calls onClosed once the player has tapped it away; for
// an id without a row it calls onClosed at once.
using GuideDialoguePresenter = std::function<void(int dialogueId, std::function<void()> onClosed)>;
// Installs the presenter (empty: no stage shows dialogue).
void setGuideDialoguePresenter(GuideDialoguePresenter presenter);

// Builds the script's events in script order.
using GuideScript = std::function<std::vector<std::unique_ptr<clsGuideEvent>>()>;
// Installs the script a new manager builds its event list from (empty: no event).
void setGuideScript(GuideScript script);

// The engine's side of the two slots.
const GuideDialoguePresenter& guideDialoguePresenter();
const GuideScript& guideScript();
