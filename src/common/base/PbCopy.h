#pragma once

// Copying named fields between decoded messages and Value records, through reflection.
// A message becomes a record of the fields it holds: numbers (an enum as its number), booleans,
// texts (bytes too), records for sub-messages and lists for repeated fields. A singular field
// counts only when it is set; a repeated field always counts, as an empty list when the
// message has no element, so copying it clears a stale list.

#include "common/base/Value.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
} // namespace google::protobuf

using FieldNames = std::vector<std::string_view>;

// For each key in order that `source` holds, dest's field of that name becomes its value; keys
// the source lacks leave dest as it was (a key that names no field of the message is logged).
void pbCopy2Table(const google::protobuf::Message& source, const Value& dest, const FieldNames& keys);

// For each key, dest's field becomes a copy of source's value; a key the source lacks clears
// the field. Throws ValueError, naming the field, for a key that names no field and for a
// value that does not fit its field: a wrong kind, a fraction or out-of-range number for a
// whole-number field, an unknown enum number, a table that is not a list for a repeated field.
void tableCopy2Pb(const Value& source, google::protobuf::Message& dest, const FieldNames& keys);

// An empty record for nil; for the pair {message name, encoded bytes}, the record of the
// message decoded under that name: a message the message maker makes (setPbMessageMaker) or,
// failing that, a message class linked into the program. Throws ValueError for any other
// argument, an unknown message name and bytes that do not decode.
Value _pbMessage2Table(const Value& m);

// Makes an empty message of a name, or nullptr for a name it does not know.
using PbMessageMaker = std::function<std::unique_ptr<google::protobuf::Message>(std::string_view name)>;

// The maker of the loaded message schemas, which _pbMessage2Table asks first. The schema
// registry, a module above this one, hands its own over while it lives and clears it (an
// empty maker) when it goes, so no message of its pool is made or kept past it.
void setPbMessageMaker(PbMessageMaker maker);
