#include <gtest/gtest.h>

#include <string>

#include "game/assets/EResourceError.h"
#include "tests/support/LoaderTestSupport.h"

namespace {

TEST(ResourceError, OnlyTheFirstPercentSTakesTheName) {
    // The body is a format with the name as its one argument: the first "%s" takes the name,
    // "%%" is a percent sign, and whatever would read a further argument stays as text.
    struct Case {
        const char* body;
        std::string text;
    } cases[] = {
        {"Cannot load %s", "Cannot load door.png"},
        {"Cannot load %s.", "Cannot load door.png."},
        {"%s", "door.png"},
        {"No name here", "No name here"},
        {"", ""},
        {"100%% sure: %s", "100% sure: door.png"},
        {"%s and %s", "door.png and %s"},          // one argument only
        {"Two %s and %s", "Two door.png and %s"},  // the first takes it, never a second
        {"%n%d%x %s", "%n%d%x door.png"},          // other conversions stay text
        {"Wrong %d here", "Wrong %d here"},
        {"trailing %", "trailing %"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatResourceError(c.body, "door.png"), c.text) << c.body;
    EXPECT_EQ(FormatResourceError("x %s", std::string(400, 'n').c_str()).size(), 259u);
    EXPECT_EQ(FormatResourceError("%s", std::string(400, 'x').c_str()).size(), 259u);
    EXPECT_EQ(FormatResourceError(nullptr, "door.png"), "");
    EXPECT_EQ(FormatResourceError("Cannot load %s", nullptr), "Cannot load ");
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
