/*
 * Pauses the music, has the device play the film and goes on to the next scene when it is over.
 */
#include "client/scene/createrole/IntroScene.h"

#include "client/utils/Resolution.h"
#include "platform/audio/AudioEngine.h"
#include "platform/bridge/Device.h"
#include "platform/engine/Director.h"
#include "platform/host/core/InstalledService.h"
#include "platform/host/core/Log.h"

#include <cmath>

clsCgscene::clsCgscene(LoginSceneMaker next) {
    // The maker is captured by value because the film can end after the constructor has returned.
    const auto finished = [next] {
        audio::audioEngine().resumeMusic();
        if (next) {
            engine::director().replaceScene(next());
        }
    };
    bridge::Device* device = host::installedService<bridge::Device>().get();
    audio::audioEngine().pauseMusic();
    // With no device the film counts as ended at once, so music and login still follow.
    if (device == nullptr) {
        host::logLine("intro: no device to play the film");
        finished();
        return;
    }
    bridge::VideoRequest request{"res/cg", "跳过动画", static_cast<int>(std::lround(g_windowsSize.width)),
                                 static_cast<int>(std::lround(g_windowsSize.height))};
    device->playVideo(request, finished);
}
