#pragma once

// The handlers of the player record: "asynInfo", which hands each part of the push that is
// present to its updater of g_User in a fixed order, and "horseNoticeResponse", whose text
// joins the marquee queue.

void registerUserHandlers();
