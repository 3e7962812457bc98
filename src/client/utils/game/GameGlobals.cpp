/*
 * Holds values shared across pages, derives the server time from the device clock and paces the
 * texture purge.
 */
#include "client/utils/game/GameGlobals.h"

#include "common/logic/define/Constants.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/core/Clock.h"

#include <cmath>

namespace {

double serverAndClientDifferTime = 0;

} // namespace

// Bound to the file's private variable, so others see each change but cannot assign it.
const double& g_serverAndClientDifferTime = serverAndClientDifferTime;
bool isShowNoticePage = true;
double g_cleanUnusedTextureTick = 0;
double g_speed = 1;

void setServerAndClientDifferTime(double seconds) {
    serverAndClientDifferTime = seconds;
    host::setServerTimeOffset(seconds);
}

double getClientTime() {
    // The sum is floored, not its parts: 10.7 with an offset of 0.5 gives 11.
    return std::floor(host::calendarTime() + g_serverAndClientDifferTime);
}

void cleanUnusedTexture(double elapsed) {
    g_cleanUnusedTextureTick += elapsed;
    if (g_cleanUnusedTextureTick >= VAR_CLEANTEXTURE_TICK) {
        // The excess is dropped, so one long frame causes one purge, not several.
        g_cleanUnusedTextureTick = 0;
        engine::textureCache().removeUnusedTextures();
    }
}
