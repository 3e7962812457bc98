// The formation tab of the partner screen against the loopback server: selecting an array and
// raising it a level.

#include "WashFixture.h"
#include "client/pages/hero/HeroPage.h"
#include "client/user/ClientUser.h"

namespace {

// Opens the partner screen directly on its formation tab, with one array already at level 3, then
// taps stars and the level-up button and compares the panel with worked numbers. Labels are read
// as text by their path below the tab. The test owns the screen and destroys it before the base
// class tears down.
class HeroMatrixTest : public test::WashTest {
protected:
    static inline const std::string kMatrix = "kTagHeroPage/pnl_root/pnl_xinxi/kTagHeroMatrixPage/pnl_root/";

    void openTab(const std::function<void(loopback::PlayerSave&)>& fill) {
        start(kFirstLead, fill);
        screen_ = std::make_shared<clsHeroPage>(kHeroSubPageMatrix);
        screen_->show();
        bed.advance(1);
        bed.clearTips();
    }
    void TearDown() override {
        // Empty when the set-up failed before the screen was made.
        if (screen_) {
            screen_->destroy();
        }
        test::WashTest::TearDown();
    }
    std::string text(const std::string& path) const { return bed.text(kMatrix + path).value_or("<none>"); }
    std::string plate(int id) const {
        return text("img_qixing/img_dengji" + std::to_string(id) + "/lba_dengji");
    }

    std::shared_ptr<clsHeroPage> screen_;
};

// Array 2 alone has a record; arrays without one show level 0.
void arraysAt(loopback::PlayerSave& save) {
    MatrixLevelMsg& array = save.heroMatrix.emplace_back();
    array.set_id(2);
    array.set_level(3);
}

struct Selection {
    int id;
    const char* before;
    const char* after;
    const char* price;
    const char* level;
    const char* description;
};

TEST_F(HeroMatrixTest, AStarSelectsItsArrayAndThePanelShowsItsNextLevel) {
    openTab(arraysAt);
    EXPECT_EQ(text("img_ditu/lba_lingyu"), "1000");
    // Array 2 stands at level 3 with 60 and would have 80 at level 4, for a price of 260.
    const Selection cases[] = {
        {1, "0", "100", "110", "0", "增加全体上阵伙伴的生命"},
        {2, "60", "80", "260", "3", "增加全体上阵伙伴的攻击"},
        {7, "0", "40", "110", "0", "增加全体上阵伙伴的格挡"},
    };
    for (const Selection& c : cases) {
        SCOPED_TRACE(c.id);
        tap(kMatrix + "img_qixing/img_xing" + std::to_string(c.id));
        EXPECT_EQ(text("img_xinxi/lba_num_before"), c.before);
        EXPECT_EQ(text("img_xinxi/lba_num_after"), c.after);
        EXPECT_EQ(text("img_xinxi/lba_xiaohao"), c.price);
        EXPECT_EQ(text("img_xinxi/lba_dengji"), c.level);
        EXPECT_EQ(text("img_xinxi/lbt_miaoshu"), c.description);
        EXPECT_EQ(bed.texture(kMatrix + "img_xinxi/img_mingzi"),
                  "res/UI/fazhen/img_mingzi" + std::to_string(c.id) + ".png");
        // All seven stars are checked, so that the star selected before must have lost its
        // highlight.
        for (int star = 1; star <= 7; ++star) {
            EXPECT_EQ(bed.texture(kMatrix + "img_qixing/img_xing" + std::to_string(star)),
                      star == c.id ? "res/UI/fazhen/img_xing2.png" : "res/UI/fazhen/img_xing.png")
                << "star " << star;
        }
    }
    EXPECT_EQ(plate(2), "3");
}

TEST_F(HeroMatrixTest, ALevelUpRedrawsThePanelAtOnceAndThePlateAfterTheEffect) {
    openTab(arraysAt);
    tap(kMatrix + "img_qixing/img_xing2");
    tap(kMatrix + "img_xinxi/btn_shengji");
    deliver("updateMatrixResponse");
    EXPECT_EQ(sent(), std::vector<std::string>{"updateMatrixRequest matrixID=2"});
    EXPECT_EQ(text("img_xinxi/lba_dengji"), "4");
    // The former next value has become the current one.
    EXPECT_EQ(text("img_xinxi/lba_num_before"), "80");
    EXPECT_EQ(text("img_xinxi/lba_xiaohao"), "350");
    // 1000 less the price of 260 leaves 740.
    EXPECT_EQ(text("img_ditu/lba_lingyu"), "740");
    // The panel already shows 4, but the plate by the star keeps the old level until the effect
    // has played.
    EXPECT_EQ(plate(2), "3");
    bed.advance(0.7);
    EXPECT_EQ(plate(2), "4");
}

} // namespace
