#pragma once

// The clipping node that masks a text field by a stencil picture (alpha above 0 shows). A mask
// picture that is missing leaves the stencil with the engine's missing-picture marker, which is
// no shape of the field's: the stencil then clips by the field's own rectangle, so what is typed
// still shows.

#include "platform/engine/ClippingNode.h"

#include <memory>
#include <string_view>

std::shared_ptr<engine::ClippingNode> createFieldClip(std::string_view stencilPicture, engine::Size field);
