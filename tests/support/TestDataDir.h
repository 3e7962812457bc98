#pragma once

// The absolute path of the running test program's own source folder, for test beds compiled
// once for many programs (a program compiled with IC_TEST_DATA can use the macro itself).

namespace test {

extern const char* const kTestDataDir;

} // namespace test
