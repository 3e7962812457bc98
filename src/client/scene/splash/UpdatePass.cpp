#include "client/scene/splash/UpdatePass.h"

#include "client/config/BuildConfig.h"
#include "client/config/TargetPlatform.h"
#include "client/scene/splash/SplashScene.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/files/UserDefault.h"
#include "platform/host/resources/Unzipper.h"
#include "platform/host/update/ResourcesUpdate.h"

#include <cstdio>

namespace {

constexpr const char* kPackedZip = "res/init.zip";
constexpr const char* kCopiedZip = "init.zip";

std::string formatted(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

enum class Stage { Unpack, Unpacking, StartUpdate, Updating, Current };

// The first run of this application version unpacks once (Android keeps the packed files in
// the package, where the search paths cannot see them).
bool wantsFirstRunUnpack() {
    return targetPlatform == TargetPlatform::Android && firstUpdate &&
           !host::userDefault().getBoolForKey("initedApp" + g_config.AppVersion);
}

} // namespace

std::string unpackProgressText(unsigned long long current, unsigned long long total) {
    return formatted("第一次打开游戏，需要解压资源(不消耗流量):%llu--%llu", current, total);
}

std::string downloadProgressText(unsigned long long done, unsigned long long total) {
    if (total == 0 || done * 100 / total >= 99) {
        return "正在解压资源,请稍后";
    }
    constexpr double kMiB = 1024.0 * 1024;
    if (total > 1024 * 1024) {
        return formatted("正在更新资源:%.2fMB/%.2fMB", done / kMiB, total / kMiB);
    }
    if (total > 1024) {
        return formatted("正在更新资源:%.2fKB/%.2fKB", done / 1024.0, total / 1024.0);
    }
    return formatted("正在更新资源:%lluB/%lluB", done, total);
}

CoroutinePtr updateCoroutine(const std::shared_ptr<clsSplashscene>& owner) {
    auto stage = std::make_shared<Stage>(wantsFirstRunUnpack() ? Stage::Unpack : Stage::StartUpdate);
    return std::make_shared<clsCoroutine>([weak = std::weak_ptr(owner),
                                           stage](clsCoroutine&, const google::protobuf::Message*) -> CoStep {
        const std::shared_ptr<clsSplashscene> scene = weak.lock();
        if (!scene) {
            return CoStep::end();
        }
        host::FileUtils& files = host::fileUtils();
        host::Unzipper& unzipper = host::unzipper();
        host::ResourcesUpdate& updater = host::resourcesUpdate();
        switch (*stage) {
        case Stage::Unpack: {
            const std::optional<std::string> bytes = files.getFileData(kPackedZip);
            const bool copied = bytes && !bytes->empty() && files.writeFile(kCopiedZip, *bytes);
            *stage = copied && unzipper.unZip(files.writablePath(), files.writablePathFor(kCopiedZip))
                         ? Stage::Unpacking
                         : Stage::StartUpdate;
            if (*stage == Stage::StartUpdate) {
                firstUpdate = false;
            }
            return CoStep::wait();
        }
        case Stage::Unpacking: {
            unzipper.poll();
            const host::UnZipProgress progress = unzipper.getUnZipPro();
            if (!progress.finished()) {
                const double percent = progress.total == 0 ? 0 : progress.current * 100.0 / progress.total;
                scene->showProgress(percent, unpackProgressText(progress.current, progress.total));
                return CoStep::wait();
            }
            files.removeFile(kCopiedZip);
            firstUpdate = false;
            *stage = Stage::StartUpdate;
            return CoStep::wait();
        }
        case Stage::StartUpdate:
            if (g_config.remoteConfigUrl.empty()) {
                host::logLine("update: the build names no version file; the packed resources are used");
                *stage = Stage::Current;
                return CoStep::wait();
            }
            updater.setRemoteConfigHandler([](std::string_view json) { fillRemoteConfig(json); });
            updater.updateAssets(g_config.remoteConfigUrl);
            *stage = Stage::Updating;
            return CoStep::wait();
        case Stage::Updating:
            updater.poll();
            if (updater.isLatestVersion() && g_config.Current_Version) {
                scene->onResourcesCurrent();
                return CoStep::end();
            }
            // A pass that ended without the resources current failed, also one given up
            // without an error code: the installed resources are untouched, so try again.
            if (updater.getError() > 0 || !updater.isRunning()) {
                scene->showError(updater.getError());
                return CoStep::end();
            }
            if (const host::DownloadProgress progress = updater.getDownloadProgress(); progress.total != 0) {
                scene->showProgress(progress.done * 100.0 / progress.total,
                                    downloadProgressText(progress.done, progress.total));
            }
            return CoStep::wait();
        case Stage::Current:
            scene->onResourcesCurrent();
            return CoStep::end();
        }
        return CoStep::end();
    });
}
