#pragma once

#include "client/pages/battle/ResultInfo.h"

// Shows the outcome of a finished battle over the running battle scene; the pages shown from
// here leave the battle.
void ShowResultPage(const ResultInfo& resultInfo);
