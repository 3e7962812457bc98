#pragma once

// The forge's start-up registration: the screen under its page tag and the equipment
// strengthening feature id, and the treasure strengthening answer.

void registerForgePages();
