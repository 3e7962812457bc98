/*
 * Thin wrappers over the engine's factories, plus a skin change that looks the bone up by name and
 * leaves the armature as it was when there is none.
 */
#include "client/utils/Armatures.h"

#include "client/utils/Console.h"

engine::ArmaturePtr addArmature(std::string_view name) {
    return engine::Armature::create(name);
}

void changeArmatureSkin(engine::Armature& armature, std::string_view boneName, engine::NodePtr skin) {
    engine::Bone* bone = armature.bone(boneName);
    if (bone == nullptr) {
        echoError("changeArmatureSkin: " + armature.armatureName() + " has no bone " + std::string(boneName));
        return;
    }
    // Display 0 is replaced first and then selected, so the skin shows whichever display was
    // active.
    bone->setDisplay(0, std::move(skin));
    bone->showDisplay(0);
}

ui::BitmapLabelPtr createBMFFont(std::string_view text, std::string_view fontFile) {
    return ui::BitmapLabel::create(text, fontFile);
}
