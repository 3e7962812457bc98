// A logged-in client under hostile server messages. Once per process the program's own start-up
// runs (every module's registration in load order, then the main module's start: the tables,
// the schemas, the connection tick, the login scene) and the player logs in to a loopback game
// server with the shipped sample save, which brings the hub up. For each input the record is
// pushed again on a fresh hub, then the input goes to the packet dispatcher as the connection
// hands a received frame over: a message name, a line feed, then the body (no line feed: all
// name, no body); a name without a handler is passed over. The director then steps a few
// frames, the server answers what the client sent and the answers are dispatched too. Any name
// and body may come; nothing may crash, leak or show undefined behaviour.

#include "QuietLog.h"
#include "client/SendMsg.h"
#include "client/Session.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/startup/Startup.h"
#include "client/user/ClientUser.h"
#include "client/utils/Resolution.h"
#include "client/utils/response/EventResponse.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/IsClient.h"
#include "platform/bridge/CredentialStore.h"
#include "platform/bridge/DesktopDevice.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/net/GameConnection.h"
#include "platform/render/headless/HeadlessRenderer.h"
#include "tools/gameServer/GameServer.h"
#include "tools/gameServer/PlayerRecord.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <login.pb.h>

namespace {

constexpr double kFrameSeconds = 1.0 / 30;

// The password in memory, as the desktop keeps it without a secret service.
class MemoryCredentials : public bridge::CredentialStore {
public:
    bridge::CredentialBackend backend() const override { return bridge::CredentialBackend::ProcessOnly; }
    bool store(std::string_view account, std::string_view secret) override {
        secrets_[std::string(account)] = secret;
        return true;
    }
    std::optional<std::string> load(std::string_view account) override {
        const auto it = secrets_.find(std::string(account));
        return it == secrets_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool erase(std::string_view account) override {
        secrets_.erase(std::string(account));
        return true;
    }

private:
    std::map<std::string, std::string> secrets_;
};

struct Stage {
    std::filesystem::path writable;
    std::unique_ptr<loopback::GameServer> server;
    std::string recordPush;
    double clock = 1;
};

Stage& stage() {
    static Stage instance;
    return instance;
}

void frame(double dt) {
    static render::HeadlessRenderer renderer;
    stage().clock += dt;
    engine::director().step(dt);
    engine::director().drawFrame(renderer);
}

// Moves frames both ways for a few rounds, with a frame stepped after each.
void exchange(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        stage().server->pump(std::chrono::milliseconds(0));
        if (net) {
            net->processPacket();
        }
        frame(kFrameSeconds);
    }
}

bool loggedIn() {
    return g_User.team.has_value() &&
           dynamic_cast<clsMainScene*>(engine::director().runningScene()) != nullptr;
}

// Connects to the loopback server and logs in until the hub runs.
bool logIn() {
    Stage& s = stage();
    net = std::make_shared<host::GameConnection>();
    net->start();
    net->setPacketHandler(&deliverServerFrame);
    if (!net->connect("127.0.0.1", s.server->port(), true) || !s.server->acceptClient(*net)) {
        return false;
    }
    loginRequest login;
    login.set_username("player");
    sendMsg("loginRequest", login);
    for (int i = 0; i < 2000 && !loggedIn(); ++i) {
        exchange(1);
    }
    return loggedIn();
}

// The program's start-up with a desktop device, the login and the hub.
bool setUp() {
    fuzz::quietLog();
    Stage& s = stage();
    host::setProcessClock([] { return stage().clock; });
    std::string pattern = (std::filesystem::temp_directory_path() / "ic-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    s.writable = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(stage().writable, ignored);
    });
    host::FileUtils& files = host::fileUtils();
    files.setResourceRoot(IC_RESOURCE_ROOT);
    files.setWritablePath(s.writable.string());
    files.initSearchPath();
    engine::director().setFrameSize(kDesignResolution);
    chanageResolution(engine::ResolutionPolicy::ShowAll);

    g_isClient = true;
    host::installService(std::shared_ptr<bridge::Device>(std::make_shared<bridge::DesktopDevice>()));
    host::installService(std::shared_ptr<bridge::CredentialStore>(std::make_shared<MemoryCredentials>()));
    g_localRepository = clsLocalRepository(s.writable);
    loadMainModule();
    frame(0);

    loopback::ServerOptions options;
    std::optional<loopback::PlayerSave> save = loopback::loadSave(LOOPBACK_SAMPLE_SAVE);
    if (!save) {
        return false;
    }
    options.save = *save;
    // Well within the client's idle limit, so the connection stays up between inputs.
    options.heartbeatInterval = loopback::GameServer::kDefaultHeartbeatInterval;
    s.recordPush = loopback::recordPush(*save).SerializeAsString();
    s.server = std::make_unique<loopback::GameServer>(std::move(options));
    return logIn();
}

// Each input starts from the same record on a fresh hub, whatever the one before did; a
// message that ended the session (a refused resume, a kick) is followed by a new login.
bool freshHub() {
    exchange(2);
    g_eventResponse.clear();
    GetPageManager().reset();
    if (!net || !g_isLogined) {
        net.reset();
        resetUser();
        if (!logIn()) {
            return false;
        }
    }
    resetUser();
    spt_OnPacketHandler("asynInfo", stage().recordPush);
    engine::director().replaceScene(clsMainScene::create());
    frame(0);
    frame(kFrameSeconds);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    if (!ready) {
        __builtin_trap();
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    const std::string_view name = input.substr(0, end);
    const std::string_view body = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

    // A name nobody handles is dropped by the dispatcher before anything (fuzz_message_decoder
    // covers that); only the handled ones need the logged-in client.
    if (handlerT.find(name) == nullptr) {
        return 0;
    }
    if (!freshHub()) {
        __builtin_trap();
    }
    (void)spt_OnPacketHandler(name, body);
    // The pop-ups and pages it opened, their clocks and what they asked the server.
    frame(0);
    exchange(4);
    frame(1);
    exchange(2);
    return 0;
}
