/*
 * Moves data between protobuf messages and Value tables by walking descriptors, so no message type
 * is known at compile time. Reading goes through heldValue, fieldValue and messageToRecord, which
 * recurse into sub-messages; writing goes through assign, store and fillMessage in the same way,
 * with a check of each value against its field. Writing reports a misfit by throwing, and
 * tableCopy2Pb works on a copy so that a throw does not reach the caller's message. The one piece
 * of shared state is the message maker, which _pbMessage2Table consults when it has to create a
 * message from a name.
 */
#include "common/base/PbCopy.h"

#include "platform/host/core/Log.h"

#include <cmath>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace pb = google::protobuf;

namespace {

// Function-local, so it outlives a registry that first sets it.
PbMessageMaker& schemaMessageMaker() {
    static PbMessageMaker maker;
    return maker;
}

// An empty message of the name: the schemas' first, then a class linked into the program.
std::unique_ptr<pb::Message> newMessageNamed(const std::string& name) {
    // An empty std::function tests false here; calling it would throw std::bad_function_call. A
    // maker that returns null falls through to the linked classes.
    if (const PbMessageMaker& maker = schemaMessageMaker()) {
        if (std::unique_ptr<pb::Message> message = maker(name)) {
            return message;
        }
    }
    const pb::Descriptor* type = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    if (type == nullptr) {
        return nullptr;
    }
    // The prototype belongs to the factory and must not be changed or freed; New() makes a
    // separate message that the caller owns.
    return std::unique_ptr<pb::Message>(pb::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

Value messageToRecord(const pb::Message& m);

// The value of a singular field (index < 0) or of one element of a repeated field.
Value fieldValue(const pb::Message& m, const pb::FieldDescriptor& f, int index) {
    const pb::Reflection& r = *m.GetReflection();
    // Repeated and singular fields need different reflection calls, and protobuf treats the wrong
    // one as a fatal usage error. The caller must therefore pass an index of 0 or more exactly
    // when the field is repeated.
    const bool element = index >= 0;
    switch (f.cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        return element ? r.GetRepeatedInt32(m, &f, index) : r.GetInt32(m, &f);
    case pb::FieldDescriptor::CPPTYPE_INT64:
        // A Value keeps numbers as doubles, so 64-bit integers are exact up to 2^53 and may be
        // rounded beyond it.
        return element ? r.GetRepeatedInt64(m, &f, index) : r.GetInt64(m, &f);
    case pb::FieldDescriptor::CPPTYPE_UINT32:
        return element ? r.GetRepeatedUInt32(m, &f, index) : r.GetUInt32(m, &f);
    case pb::FieldDescriptor::CPPTYPE_UINT64:
        return element ? r.GetRepeatedUInt64(m, &f, index) : r.GetUInt64(m, &f);
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        return element ? r.GetRepeatedDouble(m, &f, index) : r.GetDouble(m, &f);
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
        // Widening is exact but shows the float's own rounding: 0.1f becomes about 0.10000000149.
        return static_cast<double>(element ? r.GetRepeatedFloat(m, &f, index) : r.GetFloat(m, &f));
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        return element ? r.GetRepeatedBool(m, &f, index) : r.GetBool(m, &f);
    case pb::FieldDescriptor::CPPTYPE_ENUM:
        return element ? r.GetRepeatedEnumValue(m, &f, index) : r.GetEnumValue(m, &f);
    case pb::FieldDescriptor::CPPTYPE_STRING:
        return element ? r.GetRepeatedString(m, &f, index) : r.GetString(m, &f);
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        return messageToRecord(element ? r.GetRepeatedMessage(m, &f, index) : r.GetMessage(m, &f));
    }
    return {};
}

// Nil when the message does not hold the field.
Value heldValue(const pb::Message& m, const pb::FieldDescriptor& f) {
    // HasField may be asked only of singular fields, so repeated ones are separated first. For a
    // proto3 scalar without presence it is true only when the value differs from the default, so a
    // 0 there counts as not held.
    if (!f.is_repeated()) {
        return m.GetReflection()->HasField(m, &f) ? fieldValue(m, f, -1) : Value();
    }
    Value list = Value::table();
    const int count = m.GetReflection()->FieldSize(m, &f);
    for (int i = 0; i < count; ++i) {
        // push appends at the next position, so element 0 of the message becomes entry 1 of the
        // list.
        list.asTable()->push(fieldValue(m, f, i));
    }
    return list;
}

Value messageToRecord(const pb::Message& m) {
    Value record = Value::table();
    const pb::Descriptor& type = *m.GetDescriptor();
    // Only fields declared in the descriptor are visited; unknown fields and extensions do not
    // reach the record.
    for (int i = 0; i < type.field_count(); ++i) {
        const pb::FieldDescriptor& f = *type.field(i);
        if (Value v = heldValue(m, f); !v.isNil()) {
            record.set(f.name(), std::move(v));
        }
    }
    return record;
}

[[noreturn]] void doesNotFit(const pb::FieldDescriptor& f, const Value& v, const char* wanted) {
    throw ValueError(f.full_name() + ": expected " + wanted + ", got " + v.typeName());
}

double numberFor(const pb::FieldDescriptor& f, const Value& v) {
    // Checked here, before asNumber would throw, so that the error names the field.
    if (!v.isNumber()) {
        doesNotFit(f, v, "a number");
    }
    return v.asNumber();
}

// The whole number v as Int, refused when it has a fraction or lies beyond Int.
template <class Int>
Int wholeFor(const pb::FieldDescriptor& f, const Value& v) {
    const double x = numberFor(f, v);
    // digits leaves out the sign bit: 31 for int32 gives the range -2^31 up to but not including
    // 2^31, and 32 for uint32 gives 0 up to but not including 2^32. The upper bound is exclusive
    // because the largest 64-bit integers have no exact double, while 2^63 and 2^64 do.
    const double above = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    const double lowest = std::numeric_limits<Int>::is_signed ? -above : 0.0;
    // Written as a negated "in range" test so that NaN, which fails every comparison, is refused
    // as well. The cast below is undefined for anything outside the range.
    if (!(x >= lowest && x < above && std::floor(x) == x)) {
        throw ValueError(f.full_name() + ": " + std::to_string(x) + " is not a whole number the field holds");
    }
    return static_cast<Int>(x);
}

float floatFor(const pb::FieldDescriptor& f, const Value& v) {
    const double x = numberFor(f, v);
    // NaN and the infinities pass, as a float can hold them; a finite 1e39 is refused. Values
    // within range are rounded to a float without complaint.
    if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max()) {
        throw ValueError(f.full_name() + ": " + std::to_string(x) + " is beyond the range of a float");
    }
    return static_cast<float>(x);
}

int enumFor(const pb::FieldDescriptor& f, const Value& v) {
    const int number = wholeFor<int>(f, v);
    // Reflection could accept or set aside an unknown number depending on the syntax of the
    // schema, so it is refused before it gets there.
    if (f.enum_type()->FindValueByNumber(number) == nullptr) {
        throw ValueError(f.full_name() + ": " + std::to_string(number) + " is not a value of " +
                         f.enum_type()->full_name());
    }
    return number;
}

void fillMessage(pb::Message& m, const Value& record);

// Sets a singular field, or appends one element to a repeated field.
void store(pb::Message& m, const pb::FieldDescriptor& f, const Value& v) {
    const pb::Reflection& r = *m.GetReflection();
    // The checks run while the arguments are evaluated, so a scalar that does not fit throws
    // before its field is set or extended.
    const bool add = f.is_repeated();
    switch (f.cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        return add ? r.AddInt32(&m, &f, wholeFor<pb::int32>(f, v))
                   : r.SetInt32(&m, &f, wholeFor<pb::int32>(f, v));
    case pb::FieldDescriptor::CPPTYPE_INT64:
        return add ? r.AddInt64(&m, &f, wholeFor<pb::int64>(f, v))
                   : r.SetInt64(&m, &f, wholeFor<pb::int64>(f, v));
    case pb::FieldDescriptor::CPPTYPE_UINT32:
        return add ? r.AddUInt32(&m, &f, wholeFor<pb::uint32>(f, v))
                   : r.SetUInt32(&m, &f, wholeFor<pb::uint32>(f, v));
    case pb::FieldDescriptor::CPPTYPE_UINT64:
        return add ? r.AddUInt64(&m, &f, wholeFor<pb::uint64>(f, v))
                   : r.SetUInt64(&m, &f, wholeFor<pb::uint64>(f, v));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        return add ? r.AddDouble(&m, &f, numberFor(f, v)) : r.SetDouble(&m, &f, numberFor(f, v));
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
        return add ? r.AddFloat(&m, &f, floatFor(f, v)) : r.SetFloat(&m, &f, floatFor(f, v));
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        if (!v.isBool()) {
            doesNotFit(f, v, "a boolean");
        }
        return add ? r.AddBool(&m, &f, v.asBool()) : r.SetBool(&m, &f, v.asBool());
    case pb::FieldDescriptor::CPPTYPE_ENUM:
        return add ? r.AddEnumValue(&m, &f, enumFor(f, v)) : r.SetEnumValue(&m, &f, enumFor(f, v));
    case pb::FieldDescriptor::CPPTYPE_STRING:
        if (!v.isText()) {
            doesNotFit(f, v, "a text");
        }
        return add ? r.AddString(&m, &f, v.asText()) : r.SetString(&m, &f, v.asText());
    case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        if (!v.isTable()) {
            doesNotFit(f, v, "a record");
        }
        // The sub-message is created before its contents are checked, so a throw inside leaves it
        // partly filled in m. The working copy in tableCopy2Pb keeps that from the caller.
        return fillMessage(add ? *r.AddMessage(&m, &f) : *r.MutableMessage(&m, &f), v);
    }
}

// Replaces the field with v; nil clears it.
void assign(pb::Message& m, const pb::FieldDescriptor& f, const Value& v) {
    // Clearing first serves both cases: nil is then finished, and a repeated field is appended to
    // from empty instead of growing.
    m.GetReflection()->ClearField(&m, &f);
    if (v.isNil()) {
        return;
    }
    if (!f.is_repeated()) {
        return store(m, f, v);
    }
    // A list has no entries besides 1 to n, so size and length must agree. Keys 1 and 3 give size
    // 2 but length 1 and are refused; an empty table passes and leaves the field empty.
    if (!v.isTable() || v.asTable()->size() != v.asTable()->length()) {
        doesNotFit(f, v, "a list");
    }
    const Table& list = *v.asTable();
    for (std::size_t i = 1; i <= list.length(); ++i) {
        store(m, f, list.rawGet(static_cast<double>(i)));
    }
}

const pb::FieldDescriptor& fieldNamed(const pb::Message& m, const Value& key) {
    const pb::FieldDescriptor* f = key.isText() ? m.GetDescriptor()->FindFieldByName(key.asText()) : nullptr;
    if (f == nullptr) {
        std::ostringstream name;
        // Streaming the key lets a key of any kind be shown in the error, with texts in quotes.
        name << key;
        throw ValueError(m.GetDescriptor()->full_name() + " has no field " + name.str());
    }
    return *f;
}

void fillMessage(pb::Message& m, const Value& record) {
    m.Clear();
    // Only the record's own entries are copied, not its fallback chain, and a key without a
    // matching field throws.
    for (const auto& [key, value] : record.asTable()->entries()) {
        assign(m, fieldNamed(m, key), value);
    }
}

} // namespace

void pbCopy2Table(const pb::Message& source, const Value& dest, const FieldNames& keys) {
    for (const std::string_view key : keys) {
        const pb::FieldDescriptor* f = source.GetDescriptor()->FindFieldByName(std::string(key));
        if (f == nullptr) {
            host::logLine("pbCopy2Table: " + source.GetDescriptor()->full_name() + " has no field " +
                          std::string(key));
            continue;
        }
        // The write goes through Table::set, so a read-only dest throws.
        if (Value v = heldValue(source, *f); !v.isNil()) {
            dest.set(key, std::move(v));
        }
    }
}

void tableCopy2Pb(const Value& source, pb::Message& dest, const FieldNames& keys) {
    // Built on a copy, so a value that does not fit leaves dest as it was.
    const std::unique_ptr<pb::Message> result(dest.New());
    result->CopyFrom(dest);
    for (const std::string_view key : keys) {
        // Value::get follows the fallback chain, and gives nil for a missing key or a source that
        // is not a table; assign then clears the field.
        assign(*result, fieldNamed(*result, key), source.get(key));
    }
    // Reached only when every key has fitted. Swap needs two messages of the same type, which
    // dest.New() ensures; the old contents are freed with result.
    dest.GetReflection()->Swap(&dest, result.get());
}

Value _pbMessage2Table(const Value& m) {
    if (m.isNil()) {
        return Value::table();
    }
    const Value name = m[1];
    const Value bytes = m[2];
    if (!name.isText() || !bytes.isText()) {
        throw ValueError("_pbMessage2Table: expected nil or {message name, bytes}");
    }
    const std::unique_ptr<pb::Message> message = newMessageNamed(name.asText());
    if (message == nullptr) {
        throw ValueError("_pbMessage2Table: unknown message " + name.asText());
    }
    // Parsing also fails when a proto2 required field is missing, not only on malformed bytes.
    if (!message->ParseFromString(bytes.asText())) {
        throw ValueError("_pbMessage2Table: the bytes do not decode as " + name.asText());
    }
    // The record holds its own copies of texts and numbers, so it stays valid after the message is
    // destroyed.
    return messageToRecord(*message);
}

void setPbMessageMaker(PbMessageMaker maker) {
    schemaMessageMaker() = std::move(maker);
}
