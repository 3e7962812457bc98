#pragma once

// The platform the client runs on and the device it asks for channel SDKs, pushes, films and
// the app shell; both are set once by the start-up.

#include "platform/bridge/Device.h"

enum class TargetPlatform { iPhone, iPad, Android, Windows, Other };

extern TargetPlatform targetPlatform;

// The device; nullptr until the start-up sets it.
bridge::Device* clientDevice();
void setClientDevice(bridge::Device* device);
