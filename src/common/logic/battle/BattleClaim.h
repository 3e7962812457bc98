#pragma once

// What a client sends when its battle is decided, and what the server checks it against.

#include "common/logic/battle/BattleAction.h"
#include "common/logic/battle/BattleRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BattleClaim {
    double randomseed = 0;
    std::vector<SpAtkOpt> spAtkOpts; // the hero ultimates cast, in order
    int result = 0;                  // an Enum_Result value
    double time = 0;                 // the battle clock in ms when it was decided
    std::optional<int> battleType;   // trials and expel battles
    // A first attempt fought with the story line-up: the server builds the same heroes.
    bool storyMode = false;
    // The digest of the client's whole course (BattleDigest).
    std::optional<std::uint64_t> digest;

    friend bool operator==(const BattleClaim&, const BattleClaim&) = default;
};

// The end report of a decided client battle: the message name, its claim and the response
// the sender awaits (empty for a robot).
struct BattleEndReport {
    std::string name;
    BattleClaim claim;
    std::string awaited;
};

// Where a decided client battle sends its end report.
class BattleMessenger {
public:
    virtual ~BattleMessenger() = default;
    virtual void sendReport(const BattleEndReport& report) = 0;
};

// Where a decided battle keeps its record.
class BattleRecordKeeper {
public:
    virtual ~BattleRecordKeeper() = default;
    virtual void keepRecord(const BattleRecord& record) = 0;
};

// The server's verdict on a claim.
enum class CheckVerdict : std::uint8_t {
    passed,
    failed,  // the server's run differs from the claim
    refused, // the claim is malformed and was not run
};

struct CheckOutcome {
    CheckVerdict verdict = CheckVerdict::refused;
    int result = 0; // the server's own result (0 when not run)
    double time = 0;
    std::string reason; // empty when passed

    bool passed() const { return verdict == CheckVerdict::passed; }
};
