/*
 * Checks another player's picture, writes it to a file named after the player's id and makes the
 * texture cache forget the older one, giving no file name when any step before that fails.
 */
#include "client/pages/rank/OtherAvatar.h"

#include "client/packetHandler/otherHandler/AvatarIcon.h"
#include "client/utils/Console.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"
#include "platform/host/resources/ResourceDict.h"

std::optional<std::string> otherAvatarFile(const SimplePlayerDataMsg& player) {
    if (!player.has_playerid() || player.playerid() <= 0) {
        return std::nullopt;
    }
    return "icon" + std::to_string(player.playerid()) + ".jpg";
}

std::optional<std::string> keepOtherAvatar(const SimplePlayerDataMsg& player) {
    if (!player.has_icon()) {
        return std::nullopt;
    }
    const std::optional<std::string> file = otherAvatarFile(player);
    if (!file) {
        echoError("clsOtherInfoPage: a picture without a player id above 0 is not kept");
        return std::nullopt;
    }
    // An empty text means accepted. Testing before the write keeps refused bytes from replacing an
    // older picture.
    if (const std::string why = avatarRefusal(player.icon()); !why.empty()) {
        echoError("clsOtherInfoPage: the picture of " + *file + " is not kept (" + why + ")");
        return std::nullopt;
    }
    if (!host::fileUtils().writeFile(*file, player.icon())) {
        return std::nullopt;
    }
    host::resourceDict().addIgnoreFile(*file);
    // The name stays the same when the picture changes, so a cached texture would go on showing
    // the old one.
    engine::textureCache().removeTextureForKey(*file);
    return file;
}
