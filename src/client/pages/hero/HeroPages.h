#pragma once

// The partner pages' start-up registration: the partner screen under the feature ids that open
// it on each tab, and the line-up's answer.

void registerHeroPages();
