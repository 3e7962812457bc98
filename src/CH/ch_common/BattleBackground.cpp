/*
 * Derives an overlay name from a background image path by cutting out the base name and looking it
 * up in a fixed list. The match is exact, so other letter case or a subfolder gives nothing.
 */
#include "CH/ch_common/BattleBackground.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kFolder = "res/FightBg/";
constexpr std::string_view kExtension = ".jpg";
constexpr std::string_view kOverlayPrefix = "ani_changjingeffect_zhandoubg";

constexpr std::array<std::string_view, 8> kAnimatedBackgrounds = {
    "lvdi", "chengjiao", "fazhen", "tiangong", "tiankong", "worldboss", "xuedi", "zhaixinglou",
};

} // namespace

std::optional<std::string> ch_getBattleSceneBgEffect(std::string_view backgroundPath) {
    if (!backgroundPath.starts_with(kFolder) || !backgroundPath.ends_with(kExtension)) {
        return std::nullopt;
    }
    // The length cannot wrap below zero, since the folder and the extension cannot overlap in a
    // path that passed both tests. "res/FightBg/xuedi.jpg" leaves "xuedi", which becomes
    // "ani_changjingeffect_zhandoubgxuedi".
    const std::string_view baseName =
        backgroundPath.substr(kFolder.size(), backgroundPath.size() - kFolder.size() - kExtension.size());
    if (std::find(kAnimatedBackgrounds.begin(), kAnimatedBackgrounds.end(), baseName) ==
        kAnimatedBackgrounds.end()) {
        return std::nullopt;
    }
    return std::string(kOverlayPrefix) + std::string(baseName);
}
