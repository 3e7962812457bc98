// Compiled into each test program with that program's IC_TEST_DATA (add_unit_test).
#include "support/TestDataDir.h"

namespace test {

const char* const kTestDataDir = IC_TEST_DATA;

} // namespace test
