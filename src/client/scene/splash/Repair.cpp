#include "client/scene/splash/Repair.h"

#include "client/config/BuildConfig.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/Timers.h"
#include "client/utils/TouchEvents.h"
#include "common/localRepository/LocalRepository.h"
#include "platform/bridge/Device.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionTweens.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/files/UserDefault.h"

namespace {

constexpr const char* kPanel = "pnl_querenkuang";
constexpr int kVersionAfterRepair = 10000;
// The application ends at the next frame, after the tap's own handling.
constexpr double kExitDelay = 0.01;

} // namespace

void wireRepair(engine::Node* root) {
    engine::Node* panel = getwidget(root, {kPanel});
    addButtonStyleAndEvent(root, {"btn_clear"}, [panel](ui::Widget&) {
        if (panel == nullptr) {
            return;
        }
        panel->setVisible(true);
        ::setCascadeOpacityEnabled(*panel, true);
        panel->setScale(0.5);
        panel->setOpacity(0);
        panel->runAction(engine::sequence(engine::spawn(engine::scaleTo(0.16, 1.1), engine::fadeIn(0.16)),
                                          engine::easeIn(engine::scaleTo(0.08, 1), 1)));
    });
    addButtonStyleAndEvent(root, {kPanel, "btn_quxiao"}, [panel](ui::Widget&) {
        if (panel != nullptr) {
            panel->setVisible(false);
        }
    });
    addButtonStyleAndEvent(root, {kPanel, "btn_queding"}, [](ui::Widget&) {
        host::FileUtils& files = host::fileUtils();
        files.removeDirectory(files.downloadedResourcePath());
        host::userDefault().setBoolForKey("initedApp" + g_config.AppVersion, false);
        g_localRepository.set("resversion", kVersionAfterRepair);
        scheduleOnce(
            [] {
                if (bridge::Device* device = host::installedService<bridge::Device>().get()) {
                    device->exitApp();
                }
            },
            kExitDelay);
    });
}
