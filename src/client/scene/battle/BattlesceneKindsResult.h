#pragma once

// The result record a battle scene kind keeps of the message that carries its result: the
// fields of its battle type that the message holds, read by name, so any reply shaped like
// the check answers (a check response, a start reply's result record) fills it.

#include "common/logic/battle/BattleInputs.h"

namespace google::protobuf {
class Message;
}
class clsBattlescene;
struct ResultInfo;

enum class BattleSceneKind { PvE, PvP };

// A PvP kind of a battle type it does not know gives an empty record without a type.
ResultInfo buildResultInfo(BattleSceneKind kind, const BattleKindTag& battleType,
                           const google::protobuf::Message& message);

// The scene's onBattleResult with the record its kind builds of the message.
void deliverBattleResult(clsBattlescene& scene, const google::protobuf::Message& message);
