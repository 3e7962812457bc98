#include "client/object/effect/Effect.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/Scene.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Every shipped row plays on the art the build has: the ones that remove themselves do so
// even where their atlas or armature is missing, as nothing waits for art that never comes.
TEST(ShippedEffects, EveryRowThatRemovesItselfIsGoneAndTheRestStay) {
    test::ClientBed bed;
    bed.loadGameData();
    const test::LogCapture missingArt;
    auto scene = std::make_shared<engine::Scene>();
    bed.run(scene);
    ASSERT_FALSE(g_effectConfig.empty());
    std::vector<std::pair<const EffectRow*, std::shared_ptr<clsEffect>>> effects;
    for (const EffectRow& row : g_effectConfig) {
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(row.id);
        effect->play();
        scene->addChild(effect);
        effects.emplace_back(&row, effect);
    }
    bed.advance(5);
    for (const auto& [row, effect] : effects) {
        const bool removesItself = (row->type == EffectTypeFrameAction && row->loops != 1) ||
                                   (row->type == EffectTypeArmature && row->loops == 0);
        EXPECT_EQ(effect->parent() == nullptr, removesItself) << "effect " << row->id;
        EXPECT_DOUBLE_EQ(effect->scale(), row->scale == 0 ? 1 : row->scale / 100) << "effect " << row->id;
    }
}

} // namespace
