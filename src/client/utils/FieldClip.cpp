/*
 * Wraps a sprite of the stencil picture in a clipping node; the field's size is used only when the
 * sprite's texture is a placeholder.
 */
#include "client/utils/FieldClip.h"

#include "platform/engine/Sprite.h"

std::shared_ptr<engine::ClippingNode> createFieldClip(std::string_view stencilPicture, engine::Size field) {
    auto stencil = engine::Sprite::create(stencilPicture);
    if (stencil->texture()->placeholder) {
        stencil->setContentSize(field);
    }
    auto clip = engine::ClippingNode::create(std::move(stencil));
    clip->setAlphaThreshold(0);
    clip->setInverted(false);
    return clip;
}
