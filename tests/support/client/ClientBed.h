#pragma once

// The headless client test bed that every page test stands on: the engine at the design size
// 640 x 1136 without a window, virtual time stepped in fixed frames, the real layout reader
// over the built resource folder (and the test's own data folder), taps and drags by path
// through the real touch dispatch, node queries, and recorders for tips and audio. The
// process clock is the bed's, so the shared button debounce follows advance().
//
// Paths start at the running scene: tags first (a kTag name or a number; a first tag that is
// the running scene's own names the scene), then widget names, joined by "/", e.g.
// "kTagMainScene/kTagHeroPage/pnl_huoban/btn_buzhen".

#include "client/utils/tips/ShowTips.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Director.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct ShownTip {
    TipId id = 0;
    std::vector<TipArg> args;
    bool hasConfirm = false;
    bool hasCancel = false;
};

// Every tutorial event finished (the events are single bits): the record's guide flags of a
// player past the tutorial, whose script would otherwise lead the hub's taps.
inline constexpr std::int64_t kTutorialFinished = -1;

class ClientBed {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // The process clock when a test begins: the helpers loaded a second before, so the
    // first tap is taken.
    static constexpr double kStartSeconds = 1;

    ClientBed();
    ~ClientBed();
    ClientBed(const ClientBed&) = delete;
    ClientBed& operator=(const ClientBed&) = delete;

    // --- the program's start-up ---
    // Starts the session as the program does once its resources are current: every module's
    // registration of moduleRegistrations(), once and in the program's order, on emptied
    // registries (the packet handlers, the page factories), then what start() loads: the
    // built tables and the message schemas. The test then adds its data (table rows, the
    // player's record, pushes) and may replace the device, the clock and the server; it
    // installs no page, opener or resolver of its own. The bed drops the session's handlers
    // and page factories when it goes, so the next test starts the same way.
    void startProgram();
    // The registrations alone, as startProgram makes them. For a test that runs the program's
    // own init() after an earlier test of the process loaded the modules: loadMainModule runs
    // each registration once a process, and the bed has emptied the registries since.
    void registerModules();

    // --- time ---
    // Steps the director in frames of kFrameSeconds (the time scale applies inside); a rest
    // shorter than a frame waits for the next call. The process clock moves with each frame.
    void advance(double seconds);
    double now() const;
    // Sets the process clock, as a reset of the device's clock would.
    void setClock(double seconds);

    // --- scenes ---
    // Runs the scene and lets it enter (one frame of no time).
    void run(engine::ScenePtr scene);
    engine::Scene* scene() const;

    // --- nodes ---
    // nullptr when the path names nothing (missing() then tells the first missing step).
    engine::Node* find(std::string_view path) const;
    const std::string& missing() const { return missing_; }
    // Found, and visible with every ancestor.
    bool isShown(std::string_view path) const;
    // A label's text or a button's title.
    std::optional<std::string> text(std::string_view path) const;
    // The image shown: an image widget's or a button's texture name, a sprite's frame name or
    // file; empty for none (or a placeholder).
    std::string texture(std::string_view path) const;
    std::optional<int> z(std::string_view path) const;
    engine::Node* childWithTag(std::string_view path, int tag) const;
    // The tags of the pages open in the running scene (its direct children that are pages),
    // in drawing order.
    std::vector<int> pageTags() const;

    // --- touches ---
    // A touch down and up at the middle of the node; true when the touch reached it. A path
    // that names nothing fails the test.
    bool tap(std::string_view path);
    // Down at the middle of the node, `steps` moves to the world point, up there.
    bool drag(std::string_view path, engine::Vec2 to, int steps = 10);

    // --- what the client showed and played ---
    const std::vector<ShownTip>& tips() const { return tips_; }
    void clearTips() { tips_.clear(); }
    // Presses the confirm or the cancel button of the last tip that had buttons; false when
    // none had. A tip's buttons are pressed once; the dialog showing it goes.
    bool confirmLastTip();
    bool cancelLastTip();
    // The audio backend's calls, one line each ("playEffect res/Sound_Mp3/efc_button.mp3 once").
    const std::vector<std::string>& audioCalls() const { return audio_->calls(); }
    void clearAudio() { audio_->clear(); }

    // --- data and files ---
    // The game tables of the built resource folder; the test fails when they do not load.
    void loadGameData();
    // The first bytes of a PNG of that size at the path in the writable folder, which the
    // search paths look at first: enough for the engine to load it headlessly.
    void writeImage(const std::string& path, unsigned width, unsigned height) const;
    const std::filesystem::path& writable() const { return writable_.path(); }
    // The test program's own data folder (IC_TEST_DATA).
    static std::filesystem::path dataDir();

    // The running scene drawn offscreen by the SDL2 backend into a PNG; false on failure.
    bool screenshot(const std::filesystem::path& file) const;

private:
    engine::Node* resolve(std::string_view path) const;
    bool press(const TipHandler& handler);

    TempDir writable_;
    audio::RecordingAudioBackend* audio_ = nullptr;
    std::vector<ShownTip> tips_;
    TipHandler lastConfirm_;
    TipHandler lastCancel_;
    double clockBase_ = 0;
    long long frames_ = 0;
    double owed_ = 0;
    mutable std::string missing_;
    bool programStarted_ = false;
};

// A test with the bed.
class ClientTest : public ::testing::Test {
protected:
    ClientBed bed;
};

// A test whose session starts from the program's own start-up (ClientBed::startProgram).
class ProgramTest : public ClientTest {
protected:
    ProgramTest() { bed.startProgram(); }
};

} // namespace test
