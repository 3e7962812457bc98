#pragma once

// The handlers of the messages that belong to no single feature: the heartbeat, the generic
// result push, item use and fragment compounding, the avatar download, player queries,
// recruiting, gift codes, and the answers of small claims and purchases made from pages of
// other subsystems. The player record's push ("asynInfo") and the marquee push are the
// player record's own.

// Stores every handler of this module in handlerT; start-up calls it once.
void registerOtherHandlers();
