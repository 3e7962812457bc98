#pragma once

// The platform the client runs on; set once by the start-up.

enum class TargetPlatform { iPhone, iPad, Android, Windows, Other };

extern TargetPlatform targetPlatform;
