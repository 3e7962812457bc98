#pragma once

// The small scene of the reference image: the layout "scene.json" of this folder (images,
// a button, labels, a bar, a clipping panel) with a colour layer and a sprite-stencil clip
// on top. The offscreen test and the window run draw the same scene.

#include "platform/engine/Scene.h"

namespace test {

constexpr int kReferenceWidth = 240;
constexpr int kReferenceHeight = 160;

// Sets the window and design size to the reference size; nullptr when the layout is missing.
engine::ScenePtr makeReferenceScene();

// The scene of "shapes_reference.png", at the same size: a label in the game's generated
// bitmap font "res/Fonts/tishiwenzi.fnt" (Chinese text, two lines), a checker cut to the
// alpha of a soft-edged circle with an inverted clip nested inside it, and a colour layer
// with a circular hole (an inverted clip on its own).
engine::ScenePtr makeShapesScene();

} // namespace test
