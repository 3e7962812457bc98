/*
 * Shows a window-sized overlay on the running scene: a dimmed background, an armature wearing the
 * picture, and the name in the colour of its quality. The armature plays movement 0 while the
 * overlay's touch is off; its completion starts movement 1 and lets a touch remove the overlay.
 * All parts are children of one panel, so removing that panel ends the whole effect.
 */
#include "client/packetHandler/otherHandler/CompoundEffect.h"

#include "client/utils/Armatures.h"
#include "client/utils/Console.h"
#include "client/utils/Resolution.h"
#include "client/utils/Text.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/NameColors.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Panel.h"

#include <memory>

namespace {

// The armature and the name share this order and so draw above the dim panel at 4. The overlay
// itself also uses it within the scene.
constexpr int kEffectZOrder = 5;
constexpr int kDimZOrder = 4;
constexpr double kDimOpacity = 200;
constexpr double kNameFontSize = 32;

} // namespace

void showCompoundEffect(const std::string& picture, const std::string& name, int quality, CompoundKind kind) {
    engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) {
        echoError("showCompoundEffect: no running scene");
        return;
    }
    // The panel is as large as the window and centred on it, so this point serves both the panel
    // and the armature inside it. A 960 by 640 window gives (480, 320).
    const engine::Vec2 centre{g_windowsSize.width / 2, g_windowsSize.height / 2};
    auto effect = ui::Panel::create();
    effect->setContentSize(g_windowsSize);
    effect->setAnchorPoint({0.5, 0.5});
    effect->setPosition(centre);
    effect->setTouchEnabled(false);

    auto dim = ui::Panel::create();
    dim->setContentSize(g_windowsSize);
    dim->setBackgroundColor(engine::Color3{0, 0, 0});
    dim->setBackgroundOpacity(kDimOpacity);
    effect->addChild(dim, kDimZOrder);

    engine::ArmaturePtr armature = addArmature(kCompoundArmature);
    armature->setPosition(centre);
    changeArmatureSkin(*armature, "kapai1", engine::Sprite::create(picture));
    effect->addChild(armature, kEffectZOrder);

    auto label = ui::TextLabel::create(toUTF8(name), "", kNameFontSize);
    label->setPosition(g_windowsSize.width / 2, g_windowsSize.height / 3);
    label->setColor(kind == CompoundKind::Hero ? getHeroNameColor(quality) : getEquipNameColor(quality));
    effect->addChild(label, kEffectZOrder);

    // The armature is the effect's child, so the effect outlives every call of its callback.
    ui::Panel* owner = effect.get();
    // Shared, so that copies of the callback see the same flag.
    auto firstDone = std::make_shared<bool>(false);
    armature->setMovementEventCallback(
        [owner, firstDone](engine::Armature& played, engine::MovementEvent event, const std::string&) {
            // Movement 1 runs under the same callback. Without the flag, its completion would
            // start it again and add another touch handler.
            if (event != engine::MovementEvent::Complete || *firstDone) {
                return;
            }
            *firstDone = true;
            played.playByIndex(1);
            // Enabled only now, so a touch cannot cut the first movement short.
            owner->setTouchEnabled(true);
            addTouchEndEvent(
                *owner, [](ui::Widget& touched) { touched.removeFromParent(); }, "");
        });
    // Played only once the callback is set, so the completion that unlocks the overlay is not
    // missed.
    armature->playByIndex(0);
    scene->addChild(effect, kEffectZOrder, kTagCompoundEffect);
}
