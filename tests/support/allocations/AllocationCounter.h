#pragma once

// Counts every allocation of the program it is linked into (it replaces the global operator
// new), so a test or benchmark can show that a frame allocates nothing.

#include <cstddef>

namespace test {

std::size_t allocationCount();

} // namespace test
