/*
 * Brings the client up in two stages that share the global configuration, the local store and the
 * installed services. init prepares these and hands loadMainModule to the update scene as the
 * function that begins the second stage. That function works through the registration table and
 * then calls start, which relies on what the registrations left behind, such as the maker of the
 * login scene. The later steps of init, and start when loadMainModule calls it, run inside
 * host::runCatchingErrors, so a step that throws ends the steps after it in the same block.
 */
#include "client/startup/Startup.h"

#include "CH/services/RuleServices.h"
#include "client/GlobalTick.h"
#include "client/ReturnToLogin.h"
#include "client/config/BuildConfig.h"
#include "client/config/TargetPlatform.h"
#include "client/packetHandler/battleHandler/BattleHandler.h"
#include "client/packetHandler/loginHandler/LoginHandler.h"
#include "client/packetHandler/otherHandler/OtherHandler.h"
#include "client/pages/PageManager.h"
#include "client/pages/activity/ActivityPages.h"
#include "client/pages/activity/danMake/DanMakePages.h"
#include "client/pages/activity/wealth/WealthPages.h"
#include "client/pages/activityGames/ActivityGamesPages.h"
#include "client/pages/activityTrials/ActivityTrialsPages.h"
#include "client/pages/award/AwardPages.h"
#include "client/pages/bossBattle/BossBattlePages.h"
#include "client/pages/campaign/pvpReport/PvpReportPages.h"
#include "client/pages/campaign/worldMap/WorldMapPages.h"
#include "client/pages/chat/ChatModule.h"
#include "client/pages/clan/boss/ClanBossRequests.h"
#include "client/pages/clan/entry/ClanEntryPages.h"
#include "client/pages/clan/home/ClanHomePages.h"
#include "client/pages/clan/members/ClanMessagePages.h"
#include "client/pages/crazyDrop/CrazyDropPages.h"
#include "client/pages/equipInfo/EquipInfoPages.h"
#include "client/pages/explore/ExplorePages.h"
#include "client/pages/floor/FloorPages.h"
#include "client/pages/forge/ForgePages.h"
#include "client/pages/hero/HeroPages.h"
#include "client/pages/heroAction/HeroActionPages.h"
#include "client/pages/heroAction/RebirthPage.h"
#include "client/pages/heroInfo/HeroInfoPages.h"
#include "client/pages/inventory/BagPages.h"
#include "client/pages/loot/LootPages.h"
#include "client/pages/mine/MinePages.h"
#include "client/pages/rank/RankPages.h"
#include "client/pages/recruit/RecruitPages.h"
#include "client/pages/rodeo/RodeoPages.h"
#include "client/pages/rodeo/arena/ArenaPages.h"
#include "client/pages/selectRival/SelectRivalPages.h"
#include "client/pages/setting/SettingPages.h"
#include "client/pages/store/StorePages.h"
#include "client/pages/task/TaskPages.h"
#include "client/pages/turntable/TurntablePages.h"
#include "client/pages/wash/WashPages.h"
#include "client/scene/login/AggregatorMgr.h"
#include "client/scene/splash/SplashScene.h"
#include "client/startup/DataFileReader.h"
#include "client/startup/ErrorHandler.h"
#include "client/units/OverlayTipPresenter.h"
#include "client/user/UserHandlers.h"
#include "client/utils/Layout.h"
#include "client/utils/Resolution.h"
#include "client/utils/guide/dialogue/GuideDialogue.h"
#include "client/utils/guide/script/GuideScriptInstall.h"
#include "client/utils/icon/CardLinks.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/config/LoadConfigs.h"
#include "common/logic/config/RegisterPb.h"
#include "common/logic/define/IsClient.h"
#include "common/logic/define/Tags.h"
#include "platform/bridge/DesktopDevice.h"
#include "platform/bridge/SdkSettings.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/errors/ErrorHook.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/PackedResources.h"
#include "platform/host/resources/ResourceDict.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kPackedResources = "res/init.zip";
constexpr const char* kHiddenUpdatePlugin = "107";
constexpr double kChannelStartDelay = 0.01;

// The gem-shortage dialog's charge button opens the VIP page.
void installTipPresenter() {
    installOverlayTipPresenter([] { GetPageManager().showTagPage(kTagRechargePage); });
}

// The load order. A module that comes later may rely on the ones before it.
const std::vector<ModuleRegistration> kRegistrations{
    {"units/OverlayTipPresenter", installTipPresenter},
    {"user", registerUserHandlers},
    {"utils/icon", registerCardLinks},
    {"packetHandler/otherHandler", registerOtherHandlers},
    {"packetHandler/loginHandler", registerLoginModule},
    {"packetHandler/battleHandler", registerBattleModule},
    {"utils/guide", registerGuideDialogue},
    {"pages/setting", registerSettingPages},
    {"pages/hero", registerHeroPages},
    {"pages/chat", registerChatModule},
    {"pages/recruit", registerRecruitPages},
    {"pages/heroAction", registerHeroActionPages},
    {"pages/heroAction/rebirth", registerRebirthAnswer},
    {"pages/inventory", registerBagPages},
    {"pages/forge", registerForgePages},
    {"pages/heroInfo", registerHeroInfoPages},
    {"pages/equipInfo", registerEquipInfoPages},
    {"pages/wash", registerWashPages},
    {"pages/award", registerAwardPages},
    {"pages/task", registerTaskPages},
    {"pages/rank", registerRankPages},
    {"pages/activity", registerActivityPages},
    {"pages/activity/danMake", registerDanMakePages},
    {"pages/activity/wealth", registerWealthPages},
    {"pages/crazyDrop", registerCrazyDropPages},
    {"pages/activityGames", registerActivityGamesPages},
    {"pages/explore", registerExplorePages},
    {"pages/turntable", registerTurntablePages},
    {"pages/activityTrials", registerActivityTrialsPages},
    {"pages/bossBattle", registerBossBattlePages},
    {"pages/store", registerStorePages},
    {"pages/clan/home", registerClanHomePages},
    {"pages/rodeo", registerRodeoPages},
    {"pages/rodeo/arena", registerArenaPages},
    {"pages/campaign/worldMap", registerWorldMapPages},
    {"pages/loot", registerLootPages},
    {"pages/mine", registerMinePages},
    {"pages/selectRival", registerSelectRivalPages},
    {"pages/campaign/pvpReport", registerPvpReportPages},
    {"pages/floor", registerFloorPages},
    {"pages/clan/members", registerClanMessagePages},
    {"pages/clan/entry", registerClanEntryPages},
    {"pages/clan/boss", registerClanBossPages},
    {"utils/guide/script", registerGuideScript},
};

// The names of the modules registered so far, kept in a function-local static that is built on
// first use. loadMainModule both reads and extends it, which keeps a second call from registering
// a module twice.
std::vector<std::string>& loaded() {
    static std::vector<std::string> names;
    return names;
}

// Writes the value only where the store holds nil, so a setting that is already stored survives
// the next start. The test is for nil and not for a false value, since two of the defaults are
// switches that may be stored as false.
void fillStoreDefault(std::string_view key, Value value) {
    if (g_localRepository.get(key).isNil()) {
        g_localRepository.set(key, std::move(value));
    }
}

// The tablet is recognised by its platform, the "iphone4" form by the window's shape alone. When
// neither applies, formType keeps what it held before, and the layouts are given an empty string
// if it held nothing.
void setFormType() {
    const engine::Size size = g_windowsSize;
    if (targetPlatform == TargetPlatform::iPad) {
        g_config.formType = "ipad";
    } else if (size.width * 960 == size.height * 640) {
        // Reached for a 2:3 window of whatever size, as the ratio is compared by
        // cross-multiplying: 320 x 480 gives 307200 on both sides.
        g_config.formType = "iphone4";
    }
    setLayoutFormType(g_config.formType.value_or(""));
}

// Works with or without a running scene, so start does not depend on the caller of init having
// already made the update scene the running one.
void showScene(engine::ScenePtr scene) {
    engine::Director& director = engine::director();
    if (director.runningScene() != nullptr) {
        director.replaceScene(std::move(scene));
    } else {
        director.runWithScene(std::move(scene));
    }
}

// Fills the empty slots with defaults before installing anything. It has to run before init asks
// the installed device for its channel. A default is built only for an empty slot, so
// webServiceHost is not used when the caller brings a web service.
void installServices(ProgramServices services) {
    if (!services.device) {
        services.device = std::make_shared<bridge::DesktopDevice>();
    }
    if (!services.credentials) {
        services.credentials = bridge::openCredentialStore();
    }
    if (!services.webService) {
        services.webService = makeHttpWebService(g_config.webServiceHost);
    }
    host::installService(std::move(services.device));
    host::installService(std::move(services.credentials));
    setWebService(std::move(services.webService));
}

// On the aggregator's channel the update waits for the aggregator to start (its plugin "107"
// hides the update scene until then); every other channel updates at once.
void startChannelThenUpdate(const std::shared_ptr<clsSplashscene>& splash) {
    // Decided by g_appChannel, which init takes from the device just before this call; with the
    // channel still unset, the comparison would pick the wrong path.
    if (g_appChannel != bridge::sdkSettings().aggregator.channel) {
        splash->startUpdate();
        return;
    }
    if (g_aggregatorMgr.getPluginId() == kHiddenUpdatePlugin) {
        splash->setLayoutVisible(false);
    }
    // The callbacks hold the scene weakly, so waiting for the aggregator does not keep alive a
    // scene that has been left. The inner callback locks again because the scene may also go away
    // during the delay.
    std::weak_ptr<clsSplashscene> weak = splash;
    g_aggregatorMgr.init([weak] {
        if (std::shared_ptr<clsSplashscene> scene = weak.lock()) {
            scene->setLayoutVisible(true);
            // The short delay makes startUpdate run from the scene's scheduler and not inside the
            // aggregator's own callback.
            scene->scheduleOnce(
                [weak] {
                    if (std::shared_ptr<clsSplashscene> current = weak.lock()) {
                        current->startUpdate();
                    }
                },
                kChannelStartDelay);
        }
    });
}

// Looks up the device on each tick, so one installed later is polled without scheduling anew, and
// an empty slot is passed over.
void pollDevice() {
    if (const std::shared_ptr<bridge::Device>& device = host::installedService<bridge::Device>()) {
        device->poll();
    }
}

} // namespace

// The order matters: the services come first because later steps use the device, and the scene is
// assigned in the last guarded step, so a throw anywhere in that block leaves the result null.
engine::ScenePtr init(ProgramServices services) {
    g_isClient = true;
    installServices(std::move(services));
    // Resources load asynchronously from here on, for the whole run.
    host::resourceDict().enableAsyn(true);
    chanageResolution(engine::director().resolutionPolicy());
    setFormType();
    engine::ScenePtr scene;
    host::runCatchingErrors([&] {
        // Comes first in the block so that an error in a later step reaches G_TRACKBACK. A refusal
        // is itself thrown, which ends the start-up here.
        if (!host::setErrorHandler(G_TRACKBACK)) {
            throw std::logic_error("setErrorHandler refused the error handler");
        }
        // The folder must exist before the store is built on it, and the store must be in place
        // before the defaults below are filled in.
        host::fileUtils().createDirectory(host::fileUtils().writablePath());
        g_localRepository = clsLocalRepository(host::fileUtils().writablePath());
        fillStoreDefault("resversion", 100000);
        fillStoreDefault("isPlayBGM", true);
        fillStoreDefault("isPlaySoundEfc", true);
        startCoroutineTick();
        // The device's answers run on the engine's thread, between frames.
        engine::director().scheduler().schedule([](double) { pollDevice(); }, kSessionTickSeconds);
        g_appChannel = host::installedService<bridge::Device>()->appChannel();
        auto splash = clsSplashscene::create(loadMainModule);
        startChannelThenUpdate(splash);
        scene = std::move(splash);
    });
    return scene;
}

const std::vector<ModuleRegistration>& moduleRegistrations() {
    return kRegistrations;
}

const std::vector<std::string>& loadedModules() {
    return loaded();
}

// May be called more than once: modules already registered are skipped, while start runs again
// each time.
void loadMainModule() {
    // The pack is added before the registrations and start, so that readDataFile can fall back on
    // it while the tables and schemas load. If the file does not exist, this step is left out.
    if (host::fileUtils().isFileExist(kPackedResources)) {
        host::packedResources().addResZip(kPackedResources);
    }
    for (const ModuleRegistration& registration : kRegistrations) {
        if (std::find(loaded().begin(), loaded().end(), registration.module) == loaded().end()) {
            registration.registerModule();
            // Noted only after the registration has returned, so a module whose registration
            // throws does not count as loaded and is tried again on the next call.
            loaded().emplace_back(registration.module);
        }
    }
    host::runCatchingErrors(start);
}

void start() {
    // The seed follows the calendar time, so runs begun at different times get different seeds.
    seedRuleRandom(host::calendarTime());
    // The player's own avatar is rewritten while the game runs.
    host::resourceDict().addIgnoreFile("icon.jpg");
    // A failed load is reported but not thrown, so the schemas, the connection tick and the login
    // scene still follow. The stored resource version goes back to the value init uses as its
    // default; unlike there, an existing value is overwritten.
    if (!loadConfigs(loadConfigFile)) {
        g_localRepository.set("resversion", 100000);
        G_TRACKBACK("the configuration tables did not load");
    }
    // readDataFile gives empty bytes for a file found in neither place and nothing for one that
    // does not decode. Both become nothing here, so registerPb has a single kind of failure to
    // deal with.
    registerPb([](const std::string& path) -> std::optional<std::string> {
        std::optional<std::string> bytes = readDataFile(path);
        return bytes && !bytes->empty() ? bytes : std::nullopt;
    });
    startConnectionTick();
    // The login module's registration has set the maker.
    showScene(loginSceneMaker()());
}
