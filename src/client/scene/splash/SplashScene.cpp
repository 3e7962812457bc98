#include "client/scene/splash/SplashScene.h"

#include "client/CoroutineMgr.h"
#include "client/config/BuildConfig.h"
#include "client/scene/splash/Repair.h"
#include "client/scene/splash/UpdatePass.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Resolution.h"
#include "client/utils/Setters.h"
#include "client/utils/Sound.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/errors/ErrorHook.h"
#include "platform/host/files/FileUtils.h"
#include "platform/ui/Panel.h"

#include <string>

bool firstUpdate = true;

namespace {

constexpr const char* kLayout = "res/UI/ui_gengxin.json";
const WidgetPath kStrip{"img_ditu", "img_heitiao"};
const WidgetPath kBar{"img_ditu", "img_heitiao", "ldb_jindu"};
const WidgetPath kFlame{"img_ditu", "img_heitiao", "img_huoyan"};
const WidgetPath kText{"img_ditu", "lbt_jindu"};

void setText(engine::Node* root, std::string_view text) {
    setLabelText(root, kText, text, false);
}

} // namespace

std::shared_ptr<clsSplashscene> clsSplashscene::create(MainModuleLoader loadMainModule) {
    std::shared_ptr<clsSplashscene> scene(new clsSplashscene(std::move(loadMainModule)));
    scene->build();
    return scene;
}

void clsSplashscene::build() {
    engine::textureCache().removeUnusedTextures();
    root_ = createwidget(kLayout);
    if (!root_) {
        root_ = ui::Panel::create();
    }
    root_->setContentSize(g_windowsSize);
    addChild(root_);
    setWidgetVisible(root_.get(), kStrip, false);
    wireRepair(root_.get());
    playBGM("BGM_Login");
    setLoadingBarPercent(root_.get(), kBar, 0);
    setText(root_.get(), kTextChecking);
}

void clsSplashscene::onEnter() {
    engine::textureCache().removeUnusedTextures();
}

void clsSplashscene::onCleanup() {
    engine::textureCache().removeUnusedTextures();
}

void clsSplashscene::startUpdate() {
    auto self = std::static_pointer_cast<clsSplashscene>(shared_from_this());
    g_coroutineMgr.add(kUpdateCoroutineName, updateCoroutine(self));
}

void clsSplashscene::showProgress(double percent, std::string_view text) {
    setWidgetVisible(root_.get(), kStrip, true);
    setText(root_.get(), text);
    setLoadingBarPercent(root_.get(), kBar, percent);
    engine::Node* bar = getwidget(root_.get(), kBar);
    engine::Node* flame = getwidget(root_.get(), kFlame);
    if (bar != nullptr && flame != nullptr) {
        const engine::Size size = bar->contentSize();
        flame->setPosition(size.width * percent / 100 - flame->contentSize().width / 2, size.height / 3);
    }
}

void clsSplashscene::showError(int code) {
    setText(root_.get(), "更新发生错误:[" + std::to_string(code) + "],请检查网络状况");
    setLoadingBarPercent(root_.get(), kBar, 0);
    // The scene's own entry: a retry never outlives the scene.
    scheduleOnce(
        [this] {
            setText(root_.get(), kTextChecking);
            startUpdate();
        },
        kUpdateRetrySeconds);
}

void clsSplashscene::onResourcesCurrent() {
    setLoadingBarPercent(root_.get(), kBar, 100);
    if (engine::Node* bar = getwidget(root_.get(), kBar); bar != nullptr) {
        if (engine::Node* flame = getwidget(root_.get(), kFlame)) {
            flame->setPosition(bar->contentSize().width / 2 - 20, 0);
        }
    }
    host::fileUtils().initSearchPath();
    if (g_config.Current_Version) {
        g_localRepository.set("resversion", *g_config.Current_Version);
    }
    // An error while loading is reported and logged; the scene stays.
    host::runCatchingErrors(loadMainModule_);
}
