#pragma once

// Loads the shipped game data once for the tests of a suite.

#include "common/logic/config/LoadConfigs.h"

#include <gtest/gtest.h>

namespace test {

class ShippedDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT))); }
};

} // namespace test
