#pragma once

// The chapter flags of the account logged in, kept in the local store as bit words (bit c - 1
// of a normal chapter c, bit c - 101 of an elite one), and the star-chest check of a chapter.
// Chapter 99 belongs to neither word: its flags live for the process run only, so its cleared
// notice shows once a run and its first-entry dialogue never plays.

// True when the chapter's cleared notice has been shown.
bool checkMapHaveShowedTip(int mapId);
// Marks the notice shown and writes the store.
void setMapHaveShowedTip(int mapId);

// True while the chapter's first-entry dialogue has not been played to its end.
bool checkMapFirstEnter(int mapId);
// Marks the first entry done and writes the store.
void setMapFirstEnter(int mapId);

// True when one of the chapter's star chests is reached (its stars against g_User's checkpoint
// records) and its bit in the chapter's star-chest record (g_User's mapRewardRecords) is clear.
bool checkMapReward(int mapId);
