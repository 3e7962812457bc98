#pragma once

// Everything the client asks of the device, with the one queue its answers wait in.

#include "platform/bridge/Aggregator.h"
#include "platform/bridge/Analytics.h"
#include "platform/bridge/AppShell.h"
#include "platform/bridge/AvatarPicker.h"
#include "platform/bridge/ChannelServices.h"
#include "platform/bridge/LocalPushes.h"
#include "platform/bridge/VideoPlayer.h"

#include <cstddef>

namespace bridge {

class Device : public ChannelServices,
               public Aggregator,
               public LocalPushes,
               public VideoPlayer,
               public Analytics,
               public AvatarPicker,
               public AppShell {
public:
    // Runs the device's answers that arrived since the last poll; the engine's tick calls it.
    virtual std::size_t poll() = 0;
};

} // namespace bridge
