/*
 * Both keepers convert the finished record to a table value and put it under `battleRecord`,
 * replacing the record of the battle before.
 */
#include "common/logic/battle/BattleRecordKeepers.h"

#include "common/logic/battle/BattleRecordValue.h"

void AccountRecordKeeper::keepRecord(const BattleRecord& record) {
    const Value index = store_.get("index");
    // Without a name or a text index the record is dropped without a log line.
    if (store_.get("name").isNil() || !index.isText()) {
        return;
    }
    Value account = store_.get(index.asText());
    if (!account.isTable()) {
        account = Value::table();
        account.set("battleRecord", battleRecordToValue(record));
        store_.set(index.asText(), account);
        return;
    }
    // A change inside the account's table: the store is written by flushing.
    account.set("battleRecord", battleRecordToValue(record));
    store_.flush();
}

void TopLevelRecordKeeper::keepRecord(const BattleRecord& record) {
    store_.set("battleRecord", battleRecordToValue(record));
}
