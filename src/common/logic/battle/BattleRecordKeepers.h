#pragma once

// Where finished battles keep their records in the local store: the client keeps its last
// battle in the logged-in account's table, the server each checked battle at the top level.

#include "common/localRepository/LocalRepository.h"
#include "common/logic/battle/BattleClaim.h"

// Under `battleRecord` in the account's table (the store's entry under its `index` key), and
// only while the store holds an account name (`name`).
class AccountRecordKeeper : public BattleRecordKeeper {
public:
    explicit AccountRecordKeeper(clsLocalRepository& store) : store_(store) {}
    void keepRecord(const BattleRecord& record) override;

private:
    clsLocalRepository& store_;
};

// Under the top-level key `battleRecord`.
class TopLevelRecordKeeper : public BattleRecordKeeper {
public:
    explicit TopLevelRecordKeeper(clsLocalRepository& store) : store_(store) {}
    void keepRecord(const BattleRecord& record) override;

private:
    clsLocalRepository& store_;
};
