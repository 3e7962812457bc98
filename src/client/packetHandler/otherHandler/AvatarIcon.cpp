/*
 * Keeps or refuses the avatar bytes the server sends, then has the views showing them refresh.
 * avatarRefusal holds the rule and gives its reason as text, where empty means accepted; onIcon
 * logs that reason and changes the file to match.
 */
#include "client/packetHandler/otherHandler/AvatarIcon.h"

#include "client/packetHandler/otherHandler/Handlers.h"
#include "client/packetHandler/otherHandler/OpenPages.h"
#include "client/packetHandler/otherHandler/PageHooks.h"
#include "client/utils/Console.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/ImageSize.h"
#include "platform/host/files/FileUtils.h"

#include <string>

std::string avatarRefusal(const std::string& data) {
    // Checked first, so an oversized body is never parsed. Exactly 1048576 bytes still pass.
    if (data.size() > kAvatarMaxBytes) {
        return std::to_string(data.size()) + " bytes, more than " + std::to_string(kAvatarMaxBytes);
    }
    if (!engine::readImageSize(data)) {
        return "not a PNG or JPEG picture";
    }
    return {};
}

void onIcon(const responseIcon& message) {
    host::FileUtils& files = host::fileUtils();
    if (const std::string why = avatarRefusal(message.data()); !why.empty()) {
        echoError("responseIcon: the avatar is not kept (" + why + "); the default portrait shows");
        if (files.isFileExist(files.writablePathFor(kAvatarFile))) {
            files.removeFile(kAvatarFile);
        }
    } else {
        // Atomic: a crash never leaves half a picture behind. A failure is logged; the
        // pages then show what the file still holds.
        files.writeFile(kAvatarFile, message.data());
    }
    // Both views refresh after either outcome, as the file may have been replaced or removed. A
    // scene that is no IconView is passed over.
    if (auto* hub = dynamic_cast<IconView*>(engine::director().runningScene())) {
        hub->refreshIcon();
    }
    if (IconView* profile = openPage<IconView>(kTagRoleInfoPage)) {
        profile->refreshIcon();
    }
}
