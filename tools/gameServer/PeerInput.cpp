/*
 * Walks a decoded protobuf message by reflection and reports the first problem as a dotted field
 * path, and holds the rules for names, notices and logged text. requestProblem and fieldProblem
 * call each other, so nested messages are followed to their full depth, and lists of integers end
 * in firstRepeated. The name and notice rules test for UTF-8 before they count characters, because
 * the count means something only on well-formed text. No state is kept between calls.
 */
#include "tools/gameServer/PeerInput.h"

#include "CH/ch_banText/BanText.h"
#include "common/json/Utf8.h"

#include <algorithm>
#include <google/protobuf/descriptor.h>
#include <set>
#include <vector>

namespace loopback {

namespace {

namespace pb = google::protobuf;

constexpr std::size_t kNameMaxCharacters = 7;
constexpr std::size_t kNoticeMaxCharacters = 60;
constexpr std::size_t kLoggedBytes = 80;

// Counts the bytes that are not continuation bytes (10xxxxxx), so a character of three bytes
// counts once: the bytes C3 A9 give 1, not 2.
std::size_t characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// Widens one element of a repeated field to 64 bits. The empty result for other types doubles as
// the caller's test of whether the field is an integer list at all.
std::optional<std::int64_t> integerAt(const pb::Message& message, const pb::FieldDescriptor& field,
                                      int index) {
    const pb::Reflection& reflection = *message.GetReflection();
    switch (field.cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        return reflection.GetRepeatedInt32(message, &field, index);
    case pb::FieldDescriptor::CPPTYPE_INT64:
        return reflection.GetRepeatedInt64(message, &field, index);
    case pb::FieldDescriptor::CPPTYPE_UINT32:
        return reflection.GetRepeatedUInt32(message, &field, index);
    case pb::FieldDescriptor::CPPTYPE_UINT64:
        // Values above the signed range wrap to negative ones, but different values stay
        // different, so the search for duplicates still holds.
        return static_cast<std::int64_t>(reflection.GetRepeatedUInt64(message, &field, index));
    default:
        return std::nullopt;
    }
}

std::optional<std::string> fieldProblem(const pb::Message& message, const pb::FieldDescriptor& field,
                                        const std::string& path) {
    const pb::Reflection& reflection = *message.GetReflection();
    const int count = field.is_repeated() ? reflection.FieldSize(message, &field) : 1;
    // This asks for type() and not cpp_type(), because bytes fields share the C++ string type and
    // may hold data that is not text.
    if (field.type() == pb::FieldDescriptor::TYPE_STRING) {
        for (int i = 0; i < count; ++i) {
            const std::string text = field.is_repeated() ? reflection.GetRepeatedString(message, &field, i)
                                                         : reflection.GetString(message, &field);
            if (!isValidUtf8(text)) {
                return path + " is not UTF-8";
            }
        }
    } else if (field.cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
        for (int i = 0; i < count; ++i) {
            const pb::Message& inner = field.is_repeated() ? reflection.GetRepeatedMessage(message, &field, i)
                                                           : reflection.GetMessage(message, &field);
            // The inner problem already starts with its own field name, so the paths join up on
            // the way out, as in "outer.inner is not UTF-8". The index within a repeated field is
            // not named.
            if (std::optional<std::string> problem = requestProblem(inner)) {
                return path + "." + *problem;
            }
        }
    } else if (field.is_repeated() && integerAt(message, field, 0).has_value()) {
        // Reading element 0 in the test above needs a list with at least one element. ListFields
        // grants that, as it leaves out empty repeated fields.
        std::vector<std::int64_t> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(*integerAt(message, field, i));
        }
        if (const std::optional<std::int64_t> twice = firstRepeated(ids)) {
            return path + " names " + std::to_string(*twice) + " more than once";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> requestProblem(const pb::Message& request) {
    std::vector<const pb::FieldDescriptor*> fields;
    // Unset fields are not listed, and the rest come in order of field number, which decides which
    // problem is the first.
    request.GetReflection()->ListFields(request, &fields);
    for (const pb::FieldDescriptor* field : fields) {
        if (std::optional<std::string> problem = fieldProblem(request, *field, field->name())) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> firstRepeated(std::span<const std::int64_t> ids) {
    std::set<std::int64_t> seen;
    for (const std::int64_t id : ids) {
        // The insert fails at the first value already seen, so 5, 7, 7, 5 gives 7 and not 5.
        if (!seen.insert(id).second) {
            return id;
        }
    }
    return std::nullopt;
}

bool isAcceptableName(std::string_view name) {
    return !name.empty() && isValidUtf8(name) && characters(name) <= kNameMaxCharacters &&
           !ch_isBanName(name);
}

bool isAcceptableNotice(std::string_view notice) {
    return isValidUtf8(notice) && characters(notice) <= kNoticeMaxCharacters && !ch_isBanText(notice);
}

std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // The cut counts bytes and may split a character. If only the first two bytes of a three-byte
    // character fit, the length test below fails and both come out as \x escapes.
    const std::string_view shown = text.substr(0, kLoggedBytes);
    std::string out = "\"";
    for (std::size_t at = 0; at < shown.size();) {
        const auto byte = static_cast<unsigned char>(shown[at]);
        if (byte >= 0x80) {
            // A whole well-formed sequence stays as it is (names are mostly not ASCII).
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            // The length is only what the lead byte promises, so it must fit in the shown part and
            // the sequence must pass the UTF-8 check. Otherwise this one byte is escaped and the
            // loop goes on with the next.
            if (length > 1 && at + length <= shown.size() && isValidUtf8(shown.substr(at, length))) {
                out += shown.substr(at, length);
                at += length;
                continue;
            }
        }
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // The two halves of the byte index the digits: 0x1b gives '1' and then 'b'.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += static_cast<char>(byte);
        }
        ++at;
    }
    out += '"';
    // The mark stands outside the closing quote, so it can't be taken for dots in the text.
    // Exactly 80 bytes get no mark.
    if (text.size() > kLoggedBytes) {
        out += "...";
    }
    return out;
}

} // namespace loopback
