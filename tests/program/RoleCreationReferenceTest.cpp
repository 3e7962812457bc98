#include "CH/services/RuleServices.h"
#include "client/scene/createrole/CreateroleScene.h"
#include "support/client/ScreenReference.h"

namespace {

// The program reaches role creation only through a login against a game server, so its frame
// is drawn by the bed offscreen, with a fixed seed for the drawn name, against reference/.
// After a deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the image.
class RoleCreationReference : public test::ClientTest {};

TEST_F(RoleCreationReference, TheSceneAfterTheFiguresFirstMovement) {
    seedRuleRandom(1);
    bed.run(std::make_shared<clsCreaterolescene>());
    bed.advance(1);
    test::expectScreenLikeReference(bed, "role_creation.png", "program-");
}

} // namespace
