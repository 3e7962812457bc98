/*
 * Puts one tagged marker sprite on a node. The tag is also the test for an existing marker: a
 * second call leaves that one where it is, even when it passes another position.
 */
#include "client/utils/game/RemindImg.h"

#include "client/utils/Console.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr int kRemindImgZOrder = 100;

} // namespace

std::optional<int> addRemindImg(engine::Node* node, std::optional<engine::Vec2> position) {
    if (node == nullptr) {
        echoError("parent node is nil");
        return std::nullopt;
    }
    if (node->childByTag(kRemindImgTag) == nullptr) {
        auto dot = engine::Sprite::create(kRemindImgPath);
        const engine::Size parent = node->contentSize();
        const engine::Size own = dot->contentSize();
        // For example, a 30-wide dot on a 120-wide node gets x = 120 - 30 / 1.5 = 100.
        dot->setPosition(position.value_or(
            engine::Vec2{parent.width - own.width / 1.5, parent.height - own.height / 1.5}));
        node->addChild(dot, kRemindImgZOrder, kRemindImgTag);
    }
    return kRemindImgTag;
}
