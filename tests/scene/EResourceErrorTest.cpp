#include <gtest/gtest.h>

#include <string>

#include "game/assets/EResourceError.h"
#include "tests/support/LoaderTestSupport.h"

namespace {

TEST(ResourceError, OnlyTheFirstPercentSTakesTheName) {
    struct Case {
        const char* body;
        std::string text;
    } cases[] = {
        {"Cannot load %s", "Cannot load door.png"},
        {"%s", "door.png"},
        {"No name here", "No name here"},
        {"100%% sure: %s", "100% sure: door.png"},
        {"%s and %s", "door.png and %s"},     // one argument only
        {"%n%d%x %s", "%n%d%x door.png"},     // other conversions stay text
        {"trailing %", "trailing %"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatResourceError(c.body, "door.png"), c.text) << c.body;
    EXPECT_EQ(FormatResourceError("x %s", std::string(400, 'n').c_str()).size(), 259u);
}

TEST(ResourceError, BoxUsesTheStringsTableOrTheIds) {
    testsupport::clearLog();
    ShowResourceErrorBox("door.png");  // no game object: the ids themselves
    {
        scenetest::StringsGame game;
        ShowResourceErrorBox("door.png");
    }
    EXPECT_EQ(scenetest::countLogExact("System: message box 'ERR_TITLE': ERR_BODY"), 1);
    EXPECT_EQ(scenetest::countLogExact("System: message box 'Missing file': Cannot load door.png, sorry"), 1);
}

}  // namespace
