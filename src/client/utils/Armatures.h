#pragma once

// Armatures and bitmap-font labels.

#include "platform/engine/Armature.h"
#include "platform/ui/Labels.h"

#include <string_view>

// A new armature of "res/Armatures/<name>.json" (registered on first use).
engine::ArmaturePtr addArmature(std::string_view name);
// Puts the skin as display 0 of the bone and shows it; a console line when the armature
// has no such bone.
void changeArmatureSkin(engine::Armature& armature, std::string_view boneName, engine::NodePtr skin);
ui::BitmapLabelPtr createBMFFont(std::string_view text, std::string_view fontFile);
