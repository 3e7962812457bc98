#pragma once

// A fight the server has already decided: the player's team, every hero automatic, against a
// rival's line-up replayed from the server's seed; the PvP scene is handed the server's
// result record before it is pushed.

#include <cstdint>
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_ptr_field.h>
#include <string>

class LineupEntryMsg;

bool startDecidedPvPBattle(std::string type, const google::protobuf::RepeatedPtrField<LineupEntryMsg>& lineup,
                           std::int64_t seed, const google::protobuf::Message& result);
