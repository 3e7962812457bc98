#pragma once

// The partners the player has locked: the account's "heroLockRecord" in the local store (the
// account's table under the store's "index"), partner id as a decimal text -> 1. The list's
// lock boxes write it; the refine page keeps locked partners out of its choices.

#include "client/user/UserEntries.h"

inline constexpr const char* kHeroLockRecordKey = "heroLockRecord";

bool isHeroLocked(InstanceId hero);
// Stores the lock and flushes the store at once. False (and a log line) while the store holds
// no account table to keep it in.
bool setHeroLocked(InstanceId hero, bool locked);
