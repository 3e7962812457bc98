#pragma once

// The start-up registration of the lead wash and the formation arrays: their four answers.

void registerWashPages();
