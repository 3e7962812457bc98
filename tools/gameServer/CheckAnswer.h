#pragma once

// What the answer to a battle's check message carries of the shared check's outcome: the code
// (the claim held, the server's run ended otherwise, the claim could not be run) and the result
// of the server's own run.

#include "common/logic/battle/BattleClaim.h"

#include <battle.pb.h>

namespace loopback {

constexpr int kCheckPassed = 0;
constexpr int kCheckFailed = 1;
constexpr int kCheckRefused = 2;

int checkErrorId(const CheckOutcome& outcome);

// The code, and the server's result unless the claim was not run.
void setCheckOutcome(battleCheckResponse& response, const CheckOutcome& outcome);

} // namespace loopback
