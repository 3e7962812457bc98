#include "CH/ch_common/FunctionGate.h"

#include <array>

namespace {

enum class GateOn { Always, Level, Vip };

struct FunctionGate {
    GateOn on;
    int threshold;
    int tip;
};

// Row i gates the feature of value i + 1.
constexpr std::array<FunctionGate, 41> kGates = {{
    {GateOn::Level, 6, 3000},  // EquipmentIntensify
    {GateOn::Level, 14, 3001}, // CrazyDrop
    {GateOn::Level, 11, 3002}, // Elite
    {GateOn::Level, 13, 3003}, // Refine
    {GateOn::Level, 13, 3017}, // SoulStore
    {GateOn::Level, 15, 3005}, // Evolve
    {GateOn::Level, 8, 3004},  // Cornucopia
    {GateOn::Level, 21, 3023}, // Rebirth
    {GateOn::Level, 15, 3006}, // Rank
    {GateOn::Level, 9, 3007},  // RoundReward
    {GateOn::Level, 17, 3008}, // Bank
    {GateOn::Level, 16, 3009}, // PVP
    {GateOn::Level, 16, 3016}, // PrestigeStore
    {GateOn::Level, 25, 3010}, // MysteryStore
    {GateOn::Level, 24, 3011}, // DanMake
    {GateOn::Level, 18, 3012}, // Loot
    {GateOn::Always, 0, 0},    // MallStore
    {GateOn::Level, 28, 3013}, // WeaponMake
    {GateOn::Level, 20, 3014}, // Sweep
    {GateOn::Vip, 3, 3020},    // AutoSweep
    {GateOn::Level, 6, 3000},  // AutoEquipmentIntensify
    {GateOn::Level, 5, 3018},  // chatText
    {GateOn::Vip, 1, 3019},    // chatVoice
    {GateOn::Level, 2, 3021},  // recruit
    {GateOn::Level, 2, 3022},  // buzhen
    {GateOn::Level, 6, 3024},  // Equipment
    {GateOn::Level, 19, 3025}, // WorldBoss
    {GateOn::Level, 26, 3026}, // ExpelPiXiu
    {GateOn::Level, 22, 3028}, // StarTower
    {GateOn::Level, 27, 3027}, // GatherSour
    {GateOn::Level, 5, 3030},  // AutoSkill
    {GateOn::Level, 1, 3029},  // upSpeed
    {GateOn::Level, 23, 3033}, // GainTreasureExp
    {GateOn::Level, 20, 3031}, // GainExpDan
    {GateOn::Level, 29, 3034}, // matrix
    {GateOn::Level, 15, 3035}, // Turntable
    {GateOn::Level, 12, 3036}, // Explore
    {GateOn::Level, 30, 3037}, // Mine
    {GateOn::Vip, 2, 3038},    // ExploreSweep
    {GateOn::Level, 21, 3039}, // washLead
    {GateOn::Level, 31, 3040}, // Faction
}};

} // namespace

int ch_checkFunctionOpenned(Enum_Function feature, int level, int vip) {
    const int value = static_cast<int>(feature);
    if (value < 1 || value > static_cast<int>(kGates.size())) {
        return kTipUnknownFunction;
    }
    const FunctionGate& gate = kGates[static_cast<std::size_t>(value - 1)];
    switch (gate.on) {
    case GateOn::Always:
        return 0;
    case GateOn::Level:
        return level >= gate.threshold ? 0 : gate.tip;
    case GateOn::Vip:
        return vip >= gate.threshold ? 0 : gate.tip;
    }
    return kTipUnknownFunction;
}
