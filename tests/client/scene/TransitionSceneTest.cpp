/*
 * Checks the cover that hides a scene change: showTransition() closes it and then runs the
 * caller's callback, and hideTransition() in the entered scene opens it again. Scenes share a
 * static pending hint, which carries the portrait and text from the covered scene to the next and
 * is cleared once a cover has opened. The tests script the random draws and step time in small
 * advances to look at the state between movements.
 */
#include "client/scene/TransitionScene.h"

#include "CH/ch_common/RuleTestServices.h"
#include "client/utils/Resolution.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/Director.h"
#include "platform/ui/Button.h"
#include "platform/ui/Labels.h"
#include "support/client/ClientBed.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// A scene entered after a cover opens it, as the hub, the story and the battle scenes do.
class UncoveringScene : public clsTransitionScene {
public:
    // Counts completed openings, so the tests can tell a callback that never ran from one that ran
    // twice.
    int uncovered = 0;

protected:
    void onEnter() override {
        hideTransition([this] { ++uncovered; });
    }
};

class TransitionScene : public test::ClientTest {
protected:
    void SetUp() override {
        bed.loadGameData();
        // Draws can pick any partner, so an image is written for each row's portrait; otherwise a
        // portrait could be missing for want of a file.
        for (const HeroRow& hero : g_heroConfig) {
            bed.writeImage(hero.imageBody, 200, 300);
        }
    }

    // Returns the texture key of the portrait bone, or an empty string when the bone shows no
    // sprite or the sprite has no texture. Tests that compare two portraits therefore first check
    // that the key is not empty.
    static std::string portraitOf(const clsTransitionScene& scene) {
        const engine::Node* skin = scene.transition().bone("kapai1")->display(0);
        const auto* sprite = dynamic_cast<const engine::Sprite*>(skin);
        return sprite != nullptr && sprite->texture() ? sprite->texture()->key : std::string();
    }
    static std::string hintOf(const clsTransitionScene& scene) {
        const auto* label = dynamic_cast<const ui::BitmapLabel*>(scene.transition().bone("text")->display(0));
        return label != nullptr ? label->string() : std::string();
    }
    // The cover and the touch blocker must both be up. uncovered() asks for both to be down, so a
    // state with just one of them fails either check.
    static bool covered(const clsTransitionScene& scene) {
        return scene.transition().isVisible() && scene.noTouchLayer().isVisible();
    }
    static bool uncovered(const clsTransitionScene& scene) {
        return !scene.transition().isVisible() && !scene.noTouchLayer().isVisible();
    }
};

TEST_F(TransitionScene, TheSceneThatReplacesACoveredOneOpensWithTheSamePortraitAndHint) {
    // A single scripted draw decides the hint: 3 leads to partner 20500.
    test::ScriptedRandom draws({3});
    auto first = std::make_shared<clsTransitionScene>();
    bed.run(first);
    auto next = std::make_shared<UncoveringScene>();
    int covers = 0;
    first->showTransition([&] {
        ++covers;
        engine::director().replaceScene(next);
    });
    EXPECT_TRUE(covered(*first));
    EXPECT_EQ(first->pendingHint().heroId, 20500);
    // Remembered now, because the second scene has to show the same pair without drawing again.
    const std::string portrait = portraitOf(*first);
    const std::string hint = hintOf(*first);
    EXPECT_FALSE(portrait.empty());
    EXPECT_FALSE(hint.empty());

    bed.advance(0.6); // the cover has closed and holds
    EXPECT_EQ(first->transition().currentMovement(), "2");
    EXPECT_EQ(covers, 0);
    // At 1.45 s the hold has not run out; the next 0.1 s takes it past the point where the
    // callback is due.
    bed.advance(0.85);
    EXPECT_EQ(covers, 0);
    bed.advance(0.1); // 1 s after the cover closed the caller switches
    EXPECT_EQ(covers, 1);
    // Gives the director frames to make the replacement and run the new scene's onEnter, which
    // starts the opening.
    bed.advance(2 * test::ClientBed::kFrameSeconds);
    ASSERT_EQ(bed.scene(), next.get());
    EXPECT_TRUE(covered(*next));
    EXPECT_EQ(next->transition().currentMovement(), "3");
    EXPECT_EQ(portraitOf(*next), portrait);
    EXPECT_EQ(hintOf(*next), hint);

    bed.advance(0.3);
    EXPECT_TRUE(covered(*next)) << "the blocker stays up until the cover has opened";
    EXPECT_EQ(next->uncovered, 0);
    bed.advance(0.3);
    EXPECT_TRUE(uncovered(*next));
    EXPECT_EQ(next->uncovered, 1);
    // A partner id of -1 means that no hint is pending, so the next cover draws a new one.
    EXPECT_EQ(clsTransitionScene::pendingHint().heroId, -1);
    // Time runs on well past both movements to show that neither callback fires a second time.
    bed.advance(2);
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(next->uncovered, 1);
}

TEST_F(TransitionScene, CoversWithoutAnUncoverBetweenThemReuseTheHint) {
    test::ScriptedRandom draws({3, 7});
    auto scene = std::make_shared<clsTransitionScene>();
    bed.run(scene);
    scene->showTransition({});
    const std::string hint = hintOf(*scene);
    bed.advance(2);
    scene->showTransition({});
    EXPECT_EQ(hintOf(*scene), hint);
    // Two covers asked for one number, so the second text was reused and not drawn again by
    // coincidence.
    EXPECT_EQ(draws.asked().size(), 1u);

    scene->hideTransition();
    bed.advance(1);
    EXPECT_TRUE(uncovered(*scene));
    scene->showTransition({});
    // The second scripted draw, 7, leads to partner 30800.
    EXPECT_EQ(clsTransitionScene::pendingHint().heroId, 30800) << "a new draw after the uncover";
    EXPECT_NE(hintOf(*scene), hint);
}

TEST_F(TransitionScene, WithoutAPendingHintOrWithoutThePartnerTableTheSceneStaysUncovered) {
    auto first = std::make_shared<UncoveringScene>();
    bed.run(first);
    bed.advance(1);
    EXPECT_TRUE(uncovered(*first));
    // The scene asked to uncover on entering, but there was no cover to open, so its callback did
    // not run.
    EXPECT_EQ(first->uncovered, 0);

    // With empty tables no portrait can be looked up, yet the cover must still close and show a
    // text.
    setGameData(GameData{}); // before the tables load
    first->showTransition({});
    EXPECT_TRUE(covered(*first));
    EXPECT_EQ(first->transition().bone("kapai1")->display(0), nullptr) << "no portrait";
    EXPECT_FALSE(hintOf(*first).empty());
    const int pending = clsTransitionScene::pendingHint().heroId;
    auto next = std::make_shared<UncoveringScene>();
    bed.run(next);
    bed.advance(1);
    EXPECT_TRUE(uncovered(*next));
    // A hint is pending this time, but without the partner table the entered scene opens no cover
    // and does not run the callback.
    EXPECT_EQ(next->uncovered, 0);
    EXPECT_EQ(clsTransitionScene::pendingHint().heroId, pending) << "kept for the next cover";
}

TEST_F(TransitionScene, TouchesWhileCoveringAndUncoveringReachNothingBelowTheBlocker) {
    test::ScriptedRandom draws({1});
    auto scene = std::make_shared<clsTransitionScene>();
    auto button = ui::Button::create();
    button->setName("btn_below");
    button->setContentSize({200, 100});
    button->setPosition(320, 568);
    scene->addChild(button);
    bed.run(scene);
    // Shows that the button can be reached while uncovered, which gives the refused taps below
    // their meaning.
    EXPECT_TRUE(bed.tap("btn_below"));

    scene->showTransition({});
    bed.advance(0.2);
    EXPECT_FALSE(bed.tap("btn_below"));
    // Lets the cover finish closing, so the next refused tap belongs to the opening.
    bed.advance(2);
    scene->hideTransition();
    bed.advance(0.2);
    EXPECT_FALSE(bed.tap("btn_below"));
    bed.advance(0.5);
    EXPECT_TRUE(bed.tap("btn_below"));
}

TEST_F(TransitionScene, APushedSceneThatPopsOpensTheCoverOfTheSceneBelowWithItsOwnHint) {
    // One draw for the hub's cover and one for the battle's. The hub's own hint is used up when
    // the battle opens.
    test::ScriptedRandom draws({2, 9});
    auto hub = std::make_shared<UncoveringScene>();
    bed.run(hub);
    auto battle = std::make_shared<UncoveringScene>();
    hub->showTransition([&] { engine::director().pushScene(battle); });
    bed.advance(2);
    ASSERT_EQ(bed.scene(), battle.get());
    bed.advance(1);
    EXPECT_TRUE(uncovered(*battle));
    EXPECT_EQ(battle->uncovered, 1);
    EXPECT_TRUE(covered(*hub)) << "the scene below stays covered";

    battle->showTransition([] { engine::director().popScene(); });
    const std::string battleHint = hintOf(*battle);
    bed.advance(2);
    ASSERT_EQ(bed.scene(), hub.get());
    // The hub still stood covered with its old hint; on being entered again it takes over the one
    // from the battle.
    EXPECT_EQ(hintOf(*hub), battleHint);
    EXPECT_EQ(portraitOf(*hub), portraitOf(*battle));
    bed.advance(1);
    EXPECT_TRUE(uncovered(*hub));
    // The hub's first entry had no pending hint and counted nothing, so this one opening comes
    // from the return.
    EXPECT_EQ(hub->uncovered, 1);
}

TEST_F(TransitionScene, TheCoverAndTheBlockerSitAboveEverythingAtTheWindowCentre) {
    auto scene = std::make_shared<clsTransitionScene>();
    bed.run(scene);
    EXPECT_EQ(scene->transition().localZOrder(), 9999);
    EXPECT_EQ(scene->noTouchLayer().localZOrder(), 100000);
    // Half of the 640 by 1136 design size.
    EXPECT_EQ(scene->transition().position(), (engine::Vec2{320, 568}));
    EXPECT_EQ(scene->noTouchLayer().contentSize(), g_windowsSize);
    EXPECT_TRUE(scene->transition().hasData()) << "the armature descriptor is in the resource folder";
    EXPECT_EQ(scene->transition().movementNames(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(TransitionScene, TheCoveredSceneDrawsOffscreenAtTheDesignSize) {
    auto scene = std::make_shared<clsTransitionScene>();
    bed.run(scene);
    scene->showTransition({});
    bed.advance(0.6);
    const std::filesystem::path shot = bed.writable() / "covered.png";
    ASSERT_TRUE(bed.screenshot(shot));
    std::ifstream png(shot, std::ios::binary);
    // The first 24 bytes of a PNG are enough: 8 of signature, 8 of chunk length and type, then
    // width and height with 4 each.
    std::string header(24, '\0');
    png.read(header.data(), 24);
    // PNG stores numbers with the highest byte first. The casts matter because char may be signed:
    // 640 is the bytes 0, 0, 2, 128, and 128 would otherwise turn negative and spoil the result.
    const auto word = [&header](int at) {
        return (static_cast<unsigned char>(header[at]) << 24) |
               (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    // Skips the first signature byte, which is not a letter.
    EXPECT_EQ(header.substr(1, 3), "PNG");
    EXPECT_EQ(word(16), 640);
    EXPECT_EQ(word(20), 1136);
}

} // namespace
