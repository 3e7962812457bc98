#pragma once

// The player pushes the message benchmarks decode, with invented values.

#include <playerinfo.pb.h>

// What the server pushes after an ordinary action (a purchase, a sale): the two currencies
// that changed and the one item it touched.
asynInfo typicalPush();

// The push that follows a login: every scalar of the player record, its task, shop and
// checkpoint records, 40 heroes, 80 items, equipment, treasures and fragments.
asynInfo loginPush();
