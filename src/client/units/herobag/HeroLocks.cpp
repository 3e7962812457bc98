/*
 * Keeps partner locks as entries in the account's table of the local store, where a partner counts
 * as locked only while its entry equals 1.
 */
#include "client/units/herobag/HeroLocks.h"

#include "common/localRepository/LocalRepository.h"
#include "platform/host/core/Log.h"

#include <string>

bool isHeroLocked(InstanceId hero) {
    const Value account = g_localRepository.accountTable();
    const Value record = account.isTable() ? account.get(kHeroLockRecordKey) : Value();
    return record.isTable() && record.get(std::to_string(hero)) == Value(1);
}

bool setHeroLocked(InstanceId hero, bool locked) {
    const Value account = g_localRepository.accountTable();
    if (!account.isTable()) {
        host::logLine("hero bag: no account table in " + g_localRepository.path().string() + ", partner " +
                      std::to_string(hero) + " not locked");
        return false;
    }
    // A record found here is not put back after the write below, so the code relies on a table
    // Value being a shared handle.
    Value record = account.get(kHeroLockRecordKey);
    if (!record.isTable()) {
        record = Value::table();
        account.set(kHeroLockRecordKey, record);
    }
    // Unlocking stores an empty Value, which isHeroLocked doesn't take for 1.
    record.set(std::to_string(hero), locked ? Value(1) : Value());
    return g_localRepository.flush();
}
