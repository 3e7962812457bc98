#pragma once

// A battle that cannot be built from its inputs: a row that does not exist, a line-up whose
// positions clash or lie off the field. Raised by the set-up (never during a tick); the
// battle is then unusable and the caller shows or logs the message.

#include <stdexcept>
#include <string>

class BattleSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
