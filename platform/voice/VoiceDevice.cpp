/*
 * Keeps the process's voice device in the host's service registry; voiceDevice() lends a plain
 * pointer that does not extend the device's life.
 */
#include "platform/voice/VoiceDevice.h"

#include "platform/host/core/InstalledService.h"

namespace voice {

std::shared_ptr<VoiceDevice> installVoiceDevice(std::shared_ptr<VoiceDevice> device) {
    return host::installService(std::move(device));
}

VoiceDevice* voiceDevice() {
    return host::installedService<VoiceDevice>().get();
}

} // namespace voice
