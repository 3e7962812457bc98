#pragma once

// The cultivation screen's start-up registration: the screen under its page tag and the
// feature ids of its tabs, and the training and evolution answers.

void registerHeroActionPages();
