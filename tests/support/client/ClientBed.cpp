/*
 * Gives each test a client in a known state by setting up the process-wide engine, file, audio,
 * clock and tip services, and undoes this when it goes. Time moves only through advance and
 * setClock; the director and the process clock are stepped together there. Node queries and
 * touches share one path lookup, which remembers the first step it could not find. The tip
 * listener fills the tip list and keeps the latest button handlers, which the confirm and cancel
 * methods use up. Because the services are global, two beds must not live at once.
 */
#include "support/client/ClientBed.h"

#include "client/packetHandler/PacketHandler.h"
#include "client/pages/PageManager.h"
#include "client/scene/TransitionScene.h"
#include "client/startup/Startup.h"
#include "client/units/Alert.h"
#include "client/utils/LabelText.h"
#include "client/utils/Layout.h"
#include "client/utils/Resolution.h"
#include "client/utils/TouchFilter.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/config/LoadConfigs.h"
#include "common/logic/config/RegisterPb.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Armature.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TestTouch.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Clock.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/PackedResources.h"
#include "platform/host/resources/ResourceDict.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTargets.h"
#include "platform/render/sdl/TtfFonts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/WidgetLookup.h"
#include "support/TestDataDir.h"
#include "support/client/TagNames.h"

#include <charconv>
#include <fstream>
#include <utility>

namespace test {
namespace {

// A frame's share of a second that rounding may leave over.
constexpr double kFrameSlack = 1e-9;

// These caches outlast a bed, so a test could otherwise find entries that an earlier one loaded.
void clearCaches() {
    engine::textureCache().removeAllTextures();
    engine::spriteFrameCache().removeAll();
    engine::ArmatureDataCache::instance().removeAll();
}

// The tag a path step names, when it names one.
std::optional<int> stepTag(const std::string& step) {
    if (step.starts_with("kTag")) {
        return tagByName(step);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), value);
    // The whole step must be a number: "777" is a tag, while "12a" stops at the letter and is
    // taken as a widget name. A number too large for int is also treated as a name.
    if (error == std::errc() && end == step.data() + step.size()) {
        return value;
    }
    return std::nullopt;
}

// Runs at both ends of a bed's life, so neither an earlier test nor this one leaves guide flags,
// intercepts, resources or pages behind.
void resetClientState() {
    g_bGuiding = false;
    g_bGuideTargetTouchEnded = false;
    setEventIntercept({});
    setLayoutFormType("");
    host::packedResources().reset();
    host::resourceDict().reset();
    clsTransitionScene::clearPendingHint();
    GetPageManager().reset();
}

} // namespace

ClientBed::ClientBed() {
    engine::director().reset();
    engine::director().setFrameSize(kDesignResolution);
    chanageResolution(engine::ResolutionPolicy::ShowAll);

    // The clock function captures this bed, so the destructor has to remove it before the bed is
    // gone. The same holds for the tip listener.
    host::setProcessClock([this] { return now(); });
    // The helpers load at 0; the test begins a second later.
    setClock(0);
    resetTouchDebounce();
    // Starts counting afresh from one second; frames counted before this do not add to it.
    setClock(kStartSeconds);

    host::FileUtils& files = host::fileUtils();
    files.setResourceRoot(IC_RESOURCE_ROOT);
    files.setWritablePath(writable_.path().string());
    files.initSearchPath();
    // The test's data folder is appended to the list that initSearchPath has built, so this has to
    // come after that call.
    std::vector<std::string> paths = files.searchPaths();
    paths.push_back(dataDir().string());
    files.setSearchPaths(paths);
    clearCaches();

    g_localRepository = clsLocalRepository(writable_.path());
    auto backend = std::make_unique<audio::RecordingAudioBackend>();
    // The audio engine takes ownership below. This plain pointer is good only while that backend
    // stays installed.
    audio_ = backend.get();
    audio::audioEngine().setBackend(std::move(backend));
    setTipListener([this](const TipRequest& tip, const TipHandler& confirm, const TipHandler& cancel) {
        tips_.push_back({tip.id, tip.args, static_cast<bool>(confirm), static_cast<bool>(cancel)});
        // A tip without buttons is listed but leaves the stored handlers alone. If a question is
        // followed by a plain notice, confirmLastTip still answers the question.
        if (confirm || cancel) {
            lastConfirm_ = confirm;
            lastCancel_ = cancel;
        }
    });
    resetClientState();
}

ClientBed::~ClientBed() {
    // The director lets go of its scenes first, while the tables, caches and services they may use
    // are still in place.
    engine::director().reset();
    resetClientState();
    // The packet handlers are cleared only if this bed registered modules; otherwise it leaves the
    // table untouched.
    if (programStarted_) {
        handlerT = clsHandlerTable();
    }
    setTipListener({});
    audio::audioEngine().setBackend(nullptr);
    setGameData(GameData{});
    // Replaces the repository that points into the temporary folder, which is destroyed with the
    // members after this body.
    g_localRepository = clsLocalRepository();
    clearCaches();
    host::fileUtils().reset();
    host::setProcessClock({});
    chanageResolution(engine::ResolutionPolicy::ShowAll);
}

void ClientBed::startProgram() {
    registerModules();
    // A failure to load the tables is reported, but control comes back here and the schemas are
    // still tried.
    loadGameData();
    ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT))) << "the built message schemas do not load";
}

void ClientBed::registerModules() {
    // The registrations refuse what is registered already, so a session starts from empty
    // registries, as a process does.
    handlerT = clsHandlerTable();
    GetPageManager().reset();
    for (const ModuleRegistration& registration : moduleRegistrations()) {
        registration.registerModule();
    }
    programStarted_ = true;
}

bool ClientBed::confirmLastTip() {
    // Both handlers are taken out before the press. If the pressed handler shows a new tip with
    // buttons, that tip's handlers are stored and stay ready for the next press.
    const TipHandler confirm = std::exchange(lastConfirm_, {});
    lastCancel_ = {};
    return press(confirm);
}

bool ClientBed::cancelLastTip() {
    const TipHandler cancel = std::exchange(lastCancel_, {});
    lastConfirm_ = {};
    return press(cancel);
}

bool ClientBed::press(const TipHandler& handler) {
    if (!handler) {
        return false;
    }
    // The dialog that shows the tip goes as a press of its button takes it away.
    clsAlert* shown = nullptr;
    if (const engine::Scene* running = scene()) {
        for (const engine::NodePtr& child : running->children()) {
            auto* alert = dynamic_cast<clsAlert*>(child.get());
            // The last visible alert in child order wins, so with several open the latest child is
            // taken as the one showing the tip.
            shown = alert != nullptr && alert->isVisible() ? alert : shown;
        }
    }
    // Holds the alert while the handler runs, because the handler may remove it from the scene and
    // it is looked at again afterwards.
    const engine::NodePtr keep = shown != nullptr ? shown->shared_from_this() : nullptr;
    handler();
    // No parent means the handler has already taken the dialog away, so it is not hidden twice.
    if (shown != nullptr && shown->parent() != nullptr) {
        shown->hide();
    }
    return true;
}

void ClientBed::advance(double seconds) {
    owed_ += seconds;
    // Whole frames are run and the rest is carried over: two calls of 0.01 s run nothing, then one
    // frame, leaving about 0.0033 s owed. The slack keeps rounding from losing a frame, so 0.1 s
    // gives six.
    while (owed_ + kFrameSlack >= kFrameSeconds) {
        owed_ -= kFrameSeconds;
        // The count goes up before the step, so code running inside the frame already reads the
        // new time.
        ++frames_;
        engine::director().step(kFrameSeconds);
    }
}

double ClientBed::now() const {
    // Counted in frames, so that six frames are exactly 0.1 s.
    return clockBase_ + static_cast<double>(frames_) / 60;
}

void ClientBed::setClock(double seconds) {
    clockBase_ = seconds;
    // Zeroing the count makes now() return exactly the given time. The owed part of a frame is
    // kept.
    frames_ = 0;
}

void ClientBed::run(engine::ScenePtr scene) {
    engine::director().runWithScene(std::move(scene));
    // Steps the director directly, not through advance, so the process clock does not move.
    engine::director().step(0);
}

engine::Scene* ClientBed::scene() const {
    return engine::director().runningScene();
}

engine::Node* ClientBed::resolve(std::string_view path) const {
    missing_.clear();
    engine::Node* node = scene();
    if (node == nullptr) {
        missing_ = "the running scene";
        return nullptr;
    }
    const std::vector<std::string> steps = ui::splitPath(path);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::optional<int> tag = stepTag(steps[i]);
        // An unknown kTag name ends the search here, so a misspelt tag is reported as such and not
        // looked up as a widget name.
        if (steps[i].starts_with("kTag") && !tag) {
            missing_ = steps[i] + " (no such tag name)";
            return nullptr;
        }
        engine::Node* next = nullptr;
        // Only the first step may name the scene itself; later steps always go down to a child.
        // When the scene's tag does not match, the first step is looked for among its children.
        if (i == 0 && tag && node->tag() == *tag) {
            next = node;
        } else if (tag) {
            // A step read as a tag never falls back to a widget of that name.
            next = node->childByTag(*tag);
        } else {
            next = ui::childNamed(*node, steps[i]);
        }
        if (next == nullptr) {
            missing_ = steps[i];
            return nullptr;
        }
        node = next;
    }
    return node;
}

engine::Node* ClientBed::find(std::string_view path) const {
    return resolve(path);
}

bool ClientBed::isShown(std::string_view path) const {
    const engine::Node* node = find(path);
    // Gives false for a missing node as well as a hidden one; use find to tell them apart.
    return node != nullptr && node->isVisibleWithAncestors();
}

std::optional<std::string> ClientBed::text(std::string_view path) const {
    const engine::Node* node = find(path);
    if (node == nullptr) {
        return std::nullopt;
    }
    // Buttons and labels are asked directly, and other nodes go to labelString. A path that finds
    // nothing gives nullopt.
    if (const auto* button = dynamic_cast<const ui::Button*>(node)) {
        return button->titleText();
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        return label->string();
    }
    return labelString(*node);
}

std::string ClientBed::texture(std::string_view path) const {
    const engine::Node* node = find(path);
    // A missing node needs no check of its own: each cast of a null pointer gives null, and the
    // result is empty.
    if (const auto* image = dynamic_cast<const ui::ImageView*>(node)) {
        return image->texture().name;
    }
    if (const auto* button = dynamic_cast<const ui::Button*>(node)) {
        return button->shownTexture().name;
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        // A sprite frame's name comes before the texture key, since a frame tells more than the
        // sheet it was cut from.
        if (sprite->spriteFrame()) {
            return sprite->spriteFrame()->name;
        }
        return sprite->texture() ? sprite->texture()->key : std::string();
    }
    return {};
}

std::optional<int> ClientBed::z(std::string_view path) const {
    const engine::Node* node = find(path);
    return node != nullptr ? std::optional<int>(node->localZOrder()) : std::nullopt;
}

engine::Node* ClientBed::childWithTag(std::string_view path, int tag) const {
    const engine::Node* node = find(path);
    return node != nullptr ? node->childByTag(tag) : nullptr;
}

std::vector<int> ClientBed::pageTags() const {
    std::vector<int> tags;
    if (const engine::Scene* running = scene()) {
        for (const engine::NodePtr& child : running->children()) {
            if (dynamic_cast<const clsBasePage*>(child.get()) != nullptr) {
                tags.push_back(child->tag());
            }
        }
    }
    return tags;
}

bool ClientBed::tap(std::string_view path) {
    engine::Node* node = find(path);
    if (node == nullptr) {
        ADD_FAILURE() << "tap: nothing at " << path << " (missing " << missing_ << ")";
        return false;
    }
    // A false result here adds no test failure, unlike a path that finds nothing. The test has to
    // check it when the touch must arrive.
    return engine::tapNode(*node).reached;
}

bool ClientBed::drag(std::string_view path, engine::Vec2 to, int steps) {
    engine::Node* node = find(path);
    if (node == nullptr) {
        ADD_FAILURE() << "drag: nothing at " << path << " (missing " << missing_ << ")";
        return false;
    }
    // Keeps the node alive through the touch, since a handler may remove it from the scene.
    engine::NodePtr keep = node->shared_from_this();
    const engine::Size size = node->contentSize();
    const engine::Vec2 from = node->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::TouchDispatcher& touch = engine::director().touch();
    touch.touchBegan(from);
    // Asked right after the touch goes down, so the answer does not depend on what the moves do
    // later.
    const bool reached = touch.claims(*node);
    for (int i = 1; i <= steps; ++i) {
        // Moves are spread evenly and the last one lands on the target: from x = 100 to 200 in 10
        // steps they go 110, 120 and so on to 200. With no steps, the touch goes down and straight
        // up at the target.
        const double t = static_cast<double>(i) / steps;
        touch.touchMoved({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    touch.touchEnded(to);
    return reached;
}

void ClientBed::loadGameData() {
    ASSERT_TRUE(loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT))) << "the built tables do not load";
}

void ClientBed::writeImage(const std::string& path, unsigned width, unsigned height) const {
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {width, height}) {
        // PNG stores sizes with the highest byte first: 640 becomes 00 00 02 80.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    }
    // These five bytes complete the header's 13, after four each for width and height. No checksum
    // or picture data follows.
    bytes += std::string("\x08\x06\0\0\0", 5);
    ASSERT_TRUE(host::fileUtils().writeFile(path, bytes)) << path;
}

std::filesystem::path ClientBed::dataDir() {
    return test::kTestDataDir;
}

bool ClientBed::screenshot(const std::filesystem::path& file) const {
    const engine::Size size = engine::director().winSize();
    render::OffscreenTarget target(static_cast<int>(size.width), static_cast<int>(size.height));
    render::TtfFonts fonts;
    // Returns false before drawing when no renderer or fonts could be set up, so no file is
    // written then.
    if (target.renderer() == nullptr || !fonts.ready()) {
        return false;
    }
    render::SdlRenderer renderer(target.renderer(), fonts);
    // Draws without advancing the bed, so the picture shows the scene as the last frame left it.
    engine::director().drawFrame(renderer);
    return render::savePng(target.renderer(), file.string());
}

} // namespace test
