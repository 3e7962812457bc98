#pragma once

// clsSplashscene, the first scene of every start: it brings the resources up to date before
// anything else loads. An update pass (the coroutine "updateAssest") first unpacks the packed
// resources on the first run of a version (Android), then runs the host's updater against the
// version file of g_config, which stages, verifies and swaps the files in whole; it shows the
// progress, and after a failure shows the error, keeps the resources it had and starts a new
// pass a second later, for as long as it takes. Once the resources are current it calls the
// loader it was given (the main module) through the error hook.

#include "client/scene/BaseScene.h"
#include "platform/ui/Widget.h"

#include <functional>
#include <memory>
#include <string_view>

inline constexpr const char* kUpdateCoroutineName = "updateAssest";
inline constexpr double kUpdateRetrySeconds = 1;
inline constexpr const char* kTextChecking = "正在检查更新，请保持网络通畅";

class clsSplashscene : public clsBaseScene {
public:
    using MainModuleLoader = std::function<void()>;

    static std::shared_ptr<clsSplashscene> create(MainModuleLoader loadMainModule);

    // Starts an update pass (also the retry's).
    void startUpdate();
    // Shows or hides the whole layout (a channel SDK that starts first may hide it).
    void setLayoutVisible(bool visible) { root_->setVisible(visible); }

    // What the pass shows.
    void showProgress(double percent, std::string_view text);
    void showError(int code);
    void onResourcesCurrent();

private:
    explicit clsSplashscene(MainModuleLoader loader) : loadMainModule_(std::move(loader)) {}
    void build();
    void onEnter() override;
    void onCleanup() override;

    MainModuleLoader loadMainModule_;
    ui::WidgetPtr root_;
};

// The process's first-run unpack has been done (or was not needed); a new pass skips it.
extern bool firstUpdate;
