#pragma once

// Events for the analytics service; what it records is the platform's business.

#include <string>

namespace bridge {

enum class CheckpointStage { Start, Finish, Fail };

const char* checkpointStageName(CheckpointStage stage); // "start", "finish", "fail"

struct PlayerIdentity {
    int level = 0;
    std::string name;
    std::string platform = "app";
};

// One spending of in-game currency; the service takes all three as text.
struct CurrencySpending {
    std::string item; // the spending kind, e.g. "商城购买"
    std::string amount;
    std::string price;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void checkpoint(CheckpointStage stage, const std::string& name) = 0;
    virtual void playerIdentity(const PlayerIdentity& player) = 0;
    virtual void currencySpending(const CurrencySpending& spending) = 0;
};

} // namespace bridge
