#include "CH/services/RuleServices.h"
#include "client/scene/createrole/CreateroleScene.h"
#include "platform/render/sdl/ImageCompare.h"
#include "support/client/ClientBed.h"

#include <filesystem>

namespace {

// The program reaches role creation only through a login against a game server, so its frame
// is drawn by the bed offscreen, with a fixed seed for the drawn name, against reference/.
// After a deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the image.
class RoleCreationReference : public test::ClientTest {};

TEST_F(RoleCreationReference, TheSceneAfterTheFiguresFirstMovement) {
    seedRuleRandom(1);
    bed.run(std::make_shared<clsCreaterolescene>());
    bed.advance(1);
    const std::filesystem::path shot = bed.writable() / "role_creation.png";
    ASSERT_TRUE(bed.screenshot(shot));
    const std::filesystem::path reference = test::ClientBed::dataDir() / "reference" / "role_creation.png";
    std::string kept;
    const test::ImageDifference d =
        test::compareWithReference(shot.string(), reference.string(), "program-", kept);
    EXPECT_TRUE(d.matches()) << "the frame differs from " << reference << " in " << d.share * 100
                             << " % of the pixels; it is kept as " << kept;
}

} // namespace
