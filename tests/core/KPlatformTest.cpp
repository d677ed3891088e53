#include <gtest/gtest.h>

#include <string>

#include "engine/core/KPlatform.h"
#include "tests/support/TestSupport.h"

TEST(KPlatformLog, LineFormatIsTimeThenMessage) {
    testsupport::clearLog();
    KPlatform::writeLog("Game: hello %d", 42);
    std::string log = KPlatform::getLog();
    ASSERT_EQ(log.size(), 10u + 14u + 1u);
    EXPECT_EQ(log[2], ':');
    EXPECT_EQ(log[5], ':');
    EXPECT_EQ(log.substr(8), ": Game: hello 42\n");
}
