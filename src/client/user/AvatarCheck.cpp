/*
 * Compares the checksum of the avatar file on disk with the given one and requests the picture
 * when they differ or the file can't be read.
 */
#include "client/user/AvatarCheck.h"

#include "client/SendMsg.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/Crc.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/files/FileUtils.h"

#include <other.pb.h>

void checkAvatar(std::uint32_t iconCRC) {
    const auto bytes = host::readFile(host::fileUtils().writablePath() + "icon.jpg");
    if (bytes && host::calculateCRC(*bytes, bytes->size(), VAR_CRCVAL) == iconCRC) {
        return;
    }
    sendMsg("requestIcon", requestIcon());
}
