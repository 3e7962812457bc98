#pragma once

// The pattern every general answer follows: the await of the answer's own name is resumed
// with the message, and a non-zero error code is shown as its tip.

#include <google/protobuf/message.h>
#include <string_view>

// Shows a non-zero error's tip; true for 0.
bool isServerSuccess(int errorID);
// Resumes the await of `name` with the message, then isServerSuccess.
bool resumeAndCheck(std::string_view name, const google::protobuf::Message& message, int errorID);
