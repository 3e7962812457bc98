/*
 * Holds two start-up globals: the platform value and a device pointer never deleted here.
 */
#include "client/config/ClientDevice.h"

TargetPlatform targetPlatform = TargetPlatform::Other;

namespace {
bridge::Device* g_device = nullptr;
}

bridge::Device* clientDevice() {
    return g_device;
}

void setClientDevice(bridge::Device* device) {
    g_device = device;
}
