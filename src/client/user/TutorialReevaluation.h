#pragma once

// The tutorial's re-evaluation, which the record runs after an update that carried checkpoint
// records and after the lead hero's level changed. The tutorial sits above the record and
// installs it at start-up; until then nothing runs.

#include <functional>

void setTutorialReevaluation(std::function<void()> reevaluate);
void reevaluateTutorial();
