#pragma once

// One update pass of the resource update scene, as a coroutine step by step: the first-run
// unpack, then the updater until the resources are current or the pass fails.

#include "client/utils/response/Coroutine.h"

#include <string>

class clsSplashscene;

// The texts of the progress: the unpack's and the download's by its size.
std::string unpackProgressText(unsigned long long current, unsigned long long total);
std::string downloadProgressText(unsigned long long done, unsigned long long total);

// A new coroutine running one pass for the scene (held weakly: a pass outliving its scene ends).
CoroutinePtr updateCoroutine(const std::shared_ptr<clsSplashscene>& scene);
