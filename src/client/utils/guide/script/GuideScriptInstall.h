#pragma once

// The start-up registration of the tutorial: the shipped script for every manager made from
// now on, and the player record's re-evaluation of the tutorial after new checkpoint records
// and a change of the lead's level.

void registerGuideScript();
