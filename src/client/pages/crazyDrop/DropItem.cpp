/*
 * Builds a falling object from a table of kinds, which gives its picture, speed, catch effect and
 * catch sound. The constructor goes through initWithType, which can also turn an existing item
 * into another kind.
 */
#include "client/pages/crazyDrop/DropItem.h"

#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Sprite.h"

#include <array>

namespace {

constexpr std::string_view kClickEffect = "ani_jiemianeffect_tianjiangyuanbaodianji";
constexpr std::string_view kClickSound = "crazydrop_click";

// In the order of DropItemType (1 to 4).
constexpr std::array<DropItemKind, 4> kKinds = {{
    {"res/UI/tianjiangyuanbao/img_yuanbao.png", 500, kClickEffect, kClickSound},
    {"res/UI/tianjiangyuanbao/img_yinliang.png", 300, kClickEffect, kClickSound},
    {"res/UI/tianjiangyuanbao/img_boom.png", 500, "ani_jiemianeffect_tianjiangyuanbaobaozha",
     "jineng_baozha2"},
    {"res/UI/tianjiangyuanbao/img_box.png", 600, kClickEffect, kClickSound},
}};

} // namespace

// The type must be 1 to 4, as the index is not checked: type 1 reads entry 0.
const DropItemKind& dropItemKind(DropItemType type) {
    return kKinds[static_cast<std::size_t>(type) - 1];
}

clsDropItem::clsDropItem(DropItemType type) : dropItemType_(type) {
    initWithType(type);
}

void clsDropItem::initWithType(DropItemType type) {
    dropItemType_ = type;
    const DropItemKind& kind = dropItemKind(type);
    speed_ = kind.speed;
    // Drops the previous kind's picture, which would otherwise keep spinning under the new one.
    removeAllChildren();
    auto picture = engine::Sprite::create(std::string(kind.picture));
    setContentSize(picture->contentSize());
    // The content size was just taken from the picture, so half of it is the picture's own centre.
    picture->setPosition(contentSize().width / 2, contentSize().height / 2);
    picture->runAction(engine::repeatForever(engine::rotateBy(kTurnSeconds, 360)));
    addChild(picture);
}

void clsDropItem::pickup() {
    if (pickupListener_) {
        pickupListener_(*this);
    }
}
