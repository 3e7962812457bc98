#pragma once

// The one recruit request of the tab, the popup and the result page.

#include "client/pages/recruit/RecruitRules.h"

// requestRecruit {type} awaiting responseRecruit; the server decides whether it is paid for.
void sendRecruit(RecruitType type);

// The answer every recruit request awaits.
inline constexpr const char* kRecruitAnswer = "responseRecruit";
