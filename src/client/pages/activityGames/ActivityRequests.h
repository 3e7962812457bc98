#pragma once

// The hall's requests that await no answer, each pending against a second tap until its answer.

#include "client/PendingRequest.h"

// "getFreeStamina", answered by "getFreeStaminaResponse".
clsPendingRequest& freeStaminaRequest();

// The roulette's spin awaits this answer.
inline constexpr const char* kRoundRewardAnswer = "roundRewardResponse";
