/*
 * Reads and writes two battle settings in the account table of the local repository. Each call
 * fetches the table anew, so nothing is cached here, and the getters check a value's type before
 * using it.
 */
#include "client/scene/battle/BattleSettings.h"

#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/Log.h"

#include <string_view>

namespace {

constexpr std::string_view kAutoUseSkill = "bAutoUseSkill";
constexpr std::string_view kGameSpeed = "gameSpeed";

// Without an account table the setting is dropped with a log line. Otherwise it is flushed at
// once, so each change of a setting costs a flush.
void store(std::string_view key, Value value) {
    const Value account = g_localRepository.accountTable();
    if (!account.isTable()) {
        host::logLine("battle settings: no account table in " + g_localRepository.path().string() + ", " +
                      std::string(key) + " not stored");
        return;
    }
    account.set(std::string(key), std::move(value));
    g_localRepository.flush();
}

} // namespace

bool storedAutoUseSkill() {
    const Value account = g_localRepository.accountTable();
    const Value on = account.isTable() ? account.get(std::string(kAutoUseSkill)) : Value();
    // A stored value of another type, such as the number 1, counts as off.
    return on.isBool() && on.asBool();
}

void storeAutoUseSkill(bool on) {
    store(kAutoUseSkill, on);
}

double storedGameSpeed() {
    const Value account = g_localRepository.accountTable();
    const Value speed = account.isTable() ? account.get(std::string(kGameSpeed)) : Value();
    // Only the two speeds the battle offers: another (0 would stop every battle clock) is normal.
    if (speed.isNumber() && speed.asNumber() == VAR_GAMESPEED_QUICK) {
        return VAR_GAMESPEED_QUICK;
    }
    return VAR_GAMESPEED_NORMAL;
}

void storeGameSpeed(double speed) {
    store(kGameSpeed, speed);
}
