// A text field's mask: with its picture the stencil keeps the picture's shape; without it the
// stencil takes the field's rectangle, so typed text is not cut to the missing-picture marker.

#include "client/utils/FieldClip.h"

#include "support/client/ClientBed.h"

#include <gtest/gtest.h>

namespace {

using test::ClientTest;

class FieldClip : public ClientTest {};

TEST_F(FieldClip, AMissingMaskClipsByTheFieldsRectangleAndAPresentOneByItsPicture) {
    const engine::Size field{420, 56};
    auto missing = createFieldClip("res/UI/no/such_mask.png", field);
    missing->setPosition(320, 200);
    EXPECT_EQ(missing->clipRect(), (engine::Rect{{110, 172}, field}));
    EXPECT_EQ(missing->alphaThreshold(), 0);
    EXPECT_FALSE(missing->isInverted());

    bed.writeImage("res/UI/mask.png", 300, 40);
    auto present = createFieldClip("res/UI/mask.png", field);
    EXPECT_EQ(present->stencil()->contentSize(), (engine::Size{300, 40}));
}

} // namespace
