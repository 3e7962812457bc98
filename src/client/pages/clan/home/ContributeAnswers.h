#pragma once

// The answers of the contribution hall: the donation's, the daily chest's (with its reward
// pop-ups) and the pushed donation records.

void registerClanContributeAnswers();
