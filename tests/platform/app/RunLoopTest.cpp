/*
 * Runs the application loop on a virtual clock with SDL's dummy drivers and checks how it treats
 * time, failures, drawing and window input. Each test completes the fixture's config, runs the
 * loop to its end and reads what the callbacks recorded. Most tests act during the run through
 * frameDrawn, which can add drawing time, read pixels, end the director or queue events, and whose
 * result tells the loop whether the frame succeeded. The director and the process clock are
 * global, so the fixture resets them around each test.
 */
#include "platform/app/RunLoop.h"

#include "platform/audio/AudioEngine.h"
#include "platform/host/core/Clock.h"
#include "platform/host/errors/ErrorHook.h"
#include "platform/render/sdl/MixerAudioBackend.h"
#include "platform/render/sdl/TtfFonts.h"
#include "platform/ui/ColorLayer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// The loop on a virtual clock: waiting advances it, and a frame's drawing can take time.
class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display, no sound card: SDL's dummy drivers.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The last argument overwrites a value already in the environment. Both variables must be
        // set before SDL starts its drivers.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::director().reset();
        previousClock = host::setProcessClock([this] { return now; });
        config.designSize = {64, 48};
        config.offscreen = true;
        // 1/64 and 1/8 are exact in binary, so the tests can compare sums of frame times without a
        // tolerance.
        config.frameInterval = 1.0 / 64;
        config.maxFrameTime = 0.125;
        // Returns at once after moving the clock, so no test really sleeps.
        config.wait = [this](double seconds) {
            now += seconds;
        };
        config.firstScene = [this] {
            return scene;
        };
    }
    void TearDown() override {
        // The clock lambda reads now from this fixture and must not outlive it.
        host::setProcessClock(previousClock);
        engine::director().reset();
    }

    double now = 100;
    host::ClockSource previousClock;
    engine::ScenePtr scene = std::make_shared<engine::Scene>();
    app::RunLoopConfig config;
};

TEST_F(RunLoopTest, TheDirectorStepsByTheTimeThatPassedAndALongFrameIsCapped) {
    // The first step is 0, as no frame came before. Each later one is the cost plus the wait of
    // the frame before it: a cost of 1/32 exceeds the interval, so nothing is waited and the step
    // is 1/32.
    std::vector<double> steps;
    scene->schedule([&](double dt) { steps.push_back(dt); });
    // What drawing each frame costs: nothing, more than the frame interval, nothing, a stall.
    const std::vector<double> cost = {0, 1.0 / 32, 0, 0.5, 0};
    // Frame numbers start at 0 and index cost, so the run must stop after cost.size() frames or
    // at() would throw.
    config.maxFrames = cost.size();
    config.frameDrawn = [&](SDL_Renderer*, std::uint64_t frame) {
        now += cost.at(frame);
        return true;
    };
    app::RunLoop loop(config);
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.framesShown(), 5U);
    // Quick frames are paced to the interval; the stall steps by the cap only.
    EXPECT_THAT(steps, ElementsAre(0, 1.0 / 64, 1.0 / 32, 1.0 / 64, 0.125));
}

// The cases change one shared config in turn, so their order matters: maxSeconds goes back to 0,
// meaning no time limit, before the runs that end for another reason.
TEST_F(RunLoopTest, ItStopsAtItsTimeWhenTheDirectorEndsOrWhenAFrameFails) {
    config.maxSeconds = 0.25;
    app::RunLoop timed(config);
    EXPECT_EQ(timed.run(), 0);
    // 0.25 s at 1/64 s a frame makes 16 frames.
    EXPECT_EQ(timed.framesShown(), 16U);
    EXPECT_EQ(now, 100.25);

    engine::director().reset();
    config.maxSeconds = 0;
    config.frameDrawn = [](SDL_Renderer*, std::uint64_t frame) {
        // The frame in which the director ends still counts: 0, 1 and 2 make three.
        if (frame == 2) {
            engine::director().end();
        }
        return true;
    };
    app::RunLoop ended(config);
    EXPECT_EQ(ended.run(), 0);
    EXPECT_EQ(ended.framesShown(), 3U);

    engine::director().reset();
    config.frameDrawn = [](SDL_Renderer*, std::uint64_t frame) {
        // Frame 0 succeeds and frame 1 fails. The failed frame is not counted, and run returns 1.
        return frame < 1;
    };
    app::RunLoop failed(config);
    EXPECT_EQ(failed.run(), 1);
    EXPECT_EQ(failed.framesShown(), 1U);

    engine::director().reset();
    config.firstScene = [] {
        return nullptr;
    };
    test::LogCapture log;
    EXPECT_EQ(app::RunLoop(config).run(), 1);
    EXPECT_TRUE(log.contains("run loop: no first scene"));
}

TEST_F(RunLoopTest, AnExceptionEscapingAFrameCallbackGoesToTheErrorHookAndTheLoopGoesOn) {
    std::vector<std::string> errors;
    ASSERT_TRUE(host::setErrorHandler([&](std::string_view message) { errors.emplace_back(message); }));
    int calls = 0;
    // The callback stays scheduled after it throws, so four frames make four calls and one error.
    scene->schedule([&](double) {
        if (++calls == 2) {
            throw std::runtime_error("attempt to index a nil value");
        }
    });
    config.maxFrames = 4;
    app::RunLoop loop(config);
    EXPECT_EQ(loop.run(), 0);
    // The handler writes to a local vector, so it is removed before that vector goes out of scope.
    host::setErrorHandler(nullptr);
    EXPECT_EQ(loop.framesShown(), 4U);
    EXPECT_EQ(calls, 4);
    EXPECT_THAT(errors, ElementsAre("attempt to index a nil value"));
}

TEST_F(RunLoopTest, FramesAreDrawnWithTheSdlBackendsWhichGoWhenTheRunEnds) {
    scene->addChild(ui::ColorLayer::create({200, 10, 10}, 255));
    bool exited = false;
    class Watched : public engine::Node {
    public:
        // The flag belongs to the test; the node holds only a reference, so the result can be read
        // after the run.
        explicit Watched(bool& exited) : exited_(exited) {}
        void onExit() override { exited_ = true; }

    private:
        bool& exited_;
    };
    scene->addChild(std::make_shared<Watched>(exited));
    std::vector<Uint32> middle;
    bool realGlyphs = false;
    bool mixer = false;
    config.maxFrames = 2;
    config.frameDrawn = [&](SDL_Renderer* target, std::uint64_t) {
        Uint32 pixel = 0;
        // One pixel from the middle of the 64 × 48 target. The layer's colour 200, 10, 10 at full
        // opacity reads back as FF, C8, 0A, 0A.
        const SDL_Rect at{32, 24, 1, 1};
        SDL_RenderReadPixels(target, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        middle.push_back(pixel);
        // A pointer cast gives null for any other implementation, which tells the SDL backends
        // from those in place outside a run.
        realGlyphs = dynamic_cast<const render::TtfTextMeasurer*>(&engine::textMeasurer()) != nullptr;
        mixer = dynamic_cast<render::MixerAudioBackend*>(&audio::audioEngine().backend()) != nullptr;
        return true;
    };
    // The loop is a temporary that is gone after this statement, so the checks below see what it
    // leaves behind.
    ASSERT_EQ(app::RunLoop(config).run(), 0);
    EXPECT_THAT(middle, ElementsAre(0xFFC80A0AU, 0xFFC80A0AU));
    EXPECT_TRUE(realGlyphs);
    EXPECT_TRUE(mixer);
    EXPECT_TRUE(exited);
    EXPECT_EQ(dynamic_cast<const render::TtfTextMeasurer*>(&engine::textMeasurer()), nullptr);
    EXPECT_EQ(dynamic_cast<render::MixerAudioBackend*>(&audio::audioEngine().backend()), nullptr);
}

TEST_F(RunLoopTest, AWindowDrawsOnlyTheFramesThatChangeWhatItShowsAndRefreshesAStillOne) {
    config.offscreen = false;
    config.softwareRenderer = true;
    auto mover = ui::ColorLayer::create({200, 10, 10}, 255);
    scene->addChild(mover);
    int frame = 0;
    scene->schedule([&](double) {
        // This counter starts at 1 and the shown number at 0, so the sixth step belongs to frame
        // 5.
        if (++frame == 6) {
            mover->setPosition(5, 0);
        }
    });
    std::vector<std::uint64_t> drawn;
    config.maxFrames = 40;
    // Called for drawn frames only, while framesShown counts the still ones too: 5 calls for 40
    // frames.
    config.frameDrawn = [&](SDL_Renderer*, std::uint64_t shown) {
        drawn.push_back(shown);
        return true;
    };
    app::RunLoop loop(config);
    ASSERT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.framesShown(), 40U);
    // Frames of 1/64 s: the first, the change in the sixth, then every sixteenth (0.25 s), and
    // the last of the run.
    EXPECT_THAT(drawn, ElementsAre(0, 5, 21, 37, 39));
}

void push(SDL_Event e) {
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. It copies the event, so a local one will do.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event keeps its text in a fixed array; SDL_strlcpy cuts what does not fit and still
    // writes the ending zero.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

TEST_F(RunLoopTest, WindowInputReachesTouchesKeysAndTextAndClosingTheWindowStops) {
    config.offscreen = false;
    config.softwareRenderer = true;
    std::vector<engine::TouchPhase> phases;
    std::vector<engine::Vec2> points;
    auto pad = std::make_shared<engine::Node>();
    // As large as the design area, so the click is sure to land on the pad.
    pad->setContentSize({64, 48});
    pad->setTouchEnabled(true);
    pad->setTouchCallback([&](engine::Node&, engine::TouchPhase phase, const engine::Touch& touch) {
        phases.push_back(phase);
        points.push_back(touch.location);
    });
    scene->addChild(pad);
    auto field = ui::TextField::create("name");
    scene->addChild(field);
    std::vector<engine::Key> keys;
    engine::director().keyboard().addListener({0,
                                               [&](engine::Key k) {
                                                   keys.push_back(k);
                                                   return true;
                                               },
                                               {}});
    config.frameDrawn = [&](SDL_Renderer*, std::uint64_t frame) {
        if (frame == 0) {
            // Typed text goes to the attached field, so this comes before the text events. What is
            // queued in frame 0 is handled before frame 1 is drawn, and the quit queued there ends
            // the run at two frames.
            ui::textInput().attach(*field);
            // 12 pixels from the top is 48 - 12 = 36 from the bottom.
            push(mouseButton(SDL_MOUSEBUTTONDOWN, 16, 12));
            push(mouseButton(SDL_MOUSEBUTTONUP, 16, 12));
            push(key(SDLK_ESCAPE));
            push(text("仙"));
            push(key(SDLK_BACKSPACE));
            push(text("道"));
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            push(quit);
        }
        return true;
    };
    app::RunLoop loop(config);
    ASSERT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.framesShown(), 2U);
    EXPECT_THAT(phases, ElementsAre(engine::TouchPhase::Began, engine::TouchPhase::Ended));
    // Window pixels (y down) become design units (y up).
    EXPECT_THAT(points, ElementsAre(engine::Vec2{16, 36}, engine::Vec2{16, 36}));
    // Escape arrives as Back. Backspace does not reach the listener: it deletes 仙 in the field,
    // which leaves 道.
    EXPECT_THAT(keys, ElementsAre(engine::Key::Back));
    EXPECT_EQ(field->text(), "道");
}

} // namespace
