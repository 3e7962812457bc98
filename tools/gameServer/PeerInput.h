#pragma once

// What the loopback server checks of everything a peer sends before it uses or keeps it, and
// how a peer's text goes into the log.

#include <cstdint>
#include <google/protobuf/message.h>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace loopback {

// The first problem of a decoded request: a text field (at any depth) that is not well-formed
// UTF-8, or a list of ids naming one id twice. Nothing when the request may be used.
std::optional<std::string> requestProblem(const google::protobuf::Message& request);

// The first id the list names a second time.
std::optional<std::int64_t> firstRepeated(std::span<const std::int64_t> ids);

// A player name as the client's rules take one: 1 to 7 characters of UTF-8, no forbidden word
// or reserved name token.
bool isAcceptableName(std::string_view name);

// A clan notice: at most 60 characters of UTF-8 (empty too) without a forbidden word.
bool isAcceptableNotice(std::string_view notice);

// A peer's text fit for one log line: in quotes, with quotes, backslashes, control bytes and
// bytes that are not UTF-8 escaped (\n, \x1b), cut after 80 bytes ("...").
std::string escaped(std::string_view text);

} // namespace loopback
