#pragma once

// The battle report and arena reward popups: the reward popup under kTagPvpAwardPage, and the
// two pushed report lists (rankBattleRecordResponse, robBattleRecordResponse) shown in the
// report popup.

void registerPvpReportPages();
