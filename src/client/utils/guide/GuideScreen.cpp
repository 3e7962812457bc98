/*
 * Creates and removes the tutorial's markers on the running scene and switches its skip overlay.
 * The scene holds a marker as its child, while the caller keeps a handle that must be locked
 * before use and is later passed to removeGuideMarker.
 */
#include "client/utils/guide/GuideScreen.h"

#include "client/utils/Armatures.h"
#include "client/utils/Resolution.h"
#include "client/utils/guide/GuideHooks.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace {

constexpr double kPressHold = 0.3;
constexpr double kPressMove = 1;
constexpr double kPressFade = 0.2;
constexpr double kPressRest = 1.5;

engine::NodeHandle addMarker(engine::ArmaturePtr marker, engine::Vec2 position, int tag) {
    engine::Scene* scene = engine::director().runningScene();
    // Without a running scene the caller gets an empty handle, which removeGuideMarker accepts.
    if (scene == nullptr || !marker) {
        return {};
    }
    marker->setPosition(position);
    scene->addChild(marker, kGuideMarkerZOrder, tag);
    return marker->handle();
}

// For a target outside the window: "1" left, "4" below, "3" above, "2" right.
const char* hintAnimation(engine::Vec2 position) {
    // The horizontal test comes first, so a target both left and below gets "1". In a window 960
    // by 640, (400, 700) gives "3" and (1000, 300) gives "2".
    if (position.x <= 0) {
        return "1";
    }
    if (position.y <= 0) {
        return "4";
    }
    if (position.x <= g_windowsSize.width) {
        return "3";
    }
    return "2";
}

} // namespace

void setEndGuideVisible(bool visible) {
    // The cast yields null both for a scene without the overlay and when no scene runs.
    if (auto* scene = dynamic_cast<GuideSkipScene*>(engine::director().runningScene())) {
        scene->endGuide().setVisible(visible);
    }
}

engine::NodeHandle addGuideFinger(engine::Vec2 position) {
    engine::ArmaturePtr finger = addArmature(kGuideFingerArmature);
    finger->playByIndex(0);
    return addMarker(finger, position, kGuideFingerTag);
}

bool insideWindow(engine::Vec2 position) {
    return engine::Rect{{0, 0}, g_windowsSize}.contains(position);
}

engine::NodeHandle addGuideHint(engine::Vec2 position) {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr || scene->childByTag(kGuideHintTag) != nullptr) {
        return {};
    }
    engine::ArmaturePtr hint = addArmature(kGuideHintArmature);
    hint->play(hintAnimation(position));
    return addMarker(hint, {g_windowsSize.width / 2, g_windowsSize.height / 2}, kGuideHintTag);
}

engine::NodeHandle addGuidePress(engine::Vec2 start, engine::Vec2 delta) {
    engine::ArmaturePtr press = addArmature(kGuidePressArmature);
    // Captured raw because the action runs on this same armature; a shared pointer would let the
    // armature keep itself alive through its own action.
    engine::Armature* armature = press.get();
    using namespace engine;
    // Each round starts by undoing the last, which left the finger moved by the delta and faded
    // out. The timed parts add up to 0.3 + 1 + 0.2 + 1.5 = 3.
    press->runAction(repeatForever(sequence(
        place(start), fadeTo(0, 255), callFunc([armature] { armature->playByIndex(0); }),
        delayTime(kPressHold), moveBy(kPressMove, delta), fadeOut(kPressFade), delayTime(kPressRest))));
    return addMarker(press, start, kGuideFingerTag);
}

void removeGuideMarker(engine::NodeHandle& marker) {
    if (engine::NodePtr node = marker.lock()) {
        node->removeFromParent();
    }
    // Reset even when the node was already gone, so the handle can be reused for a new marker.
    marker.reset();
}
