// The equipment, suit and treasure cards drawn offscreen over the partner screen, where the team
// view opens them, against their reference images. After a deliberate change of drawing, run
// with IC_UPDATE_REFERENCE=1 and look at the new images.

#include "EquipInfoFixture.h"
#include "client/pages/hero/HeroPage.h"
#include "support/client/ScreenReference.h"

namespace {

class EquipInfoImage : public test::EquipInfoTest {
protected:
    void SetUp() override {
        EquipInfoTest::SetUp();
        screen_ = std::make_shared<clsHeroPage>(kHeroSubPageTeam);
        screen_->show();
        bed.advance(1);
    }
    void TearDown() override {
        screen_->destroy();
        EquipInfoTest::TearDown();
    }
    std::shared_ptr<clsHeroPage> screen_;
};

TEST_F(EquipInfoImage, APlainWeaponOnThePartner) {
    openOwn(kPlainWeapon, kShowTypeEquip);
    test::expectScreenLikeReference(bed, "equipment.png", "gear-");
}

TEST_F(EquipInfoImage, TheSuitWeaponOnTheLeadWithThreePiecesWorn) {
    openOwn(kSuitWeapon, kShowTypeEquip);
    bed.advance(1);
    test::expectScreenLikeReference(bed, "suit.png", "gear-");
}

TEST_F(EquipInfoImage, AnArtefactAtLevelTen) {
    openOwn(kArtefact, kShowTypeTreasure);
    test::expectScreenLikeReference(bed, "treasure.png", "gear-");
}

} // namespace
