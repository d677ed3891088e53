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

// A long name gives way in its middle: the words around it stay whole, and so does the file's
// name at the end of the path.
TEST(ResourceError, ALongPathIsShortenedInItsMiddle) {
    const std::string body = "Could not save in %s. Your last save is kept.";
    const std::string path = "/home/" + std::string(300, 'd') + "/Brumewold/hauntedhouse";
    const std::string text = FormatResourceError(body.c_str(), path.c_str());
    EXPECT_EQ(text.size(), 259u);
    EXPECT_EQ(text.rfind("Could not save in /home/dd", 0), 0u) << text;
    EXPECT_NE(text.find("dd...dd"), std::string::npos) << text;
    EXPECT_NE(text.find("dd/Brumewold/hauntedhouse. Your last save is kept."), std::string::npos) << text;
    // A file's name longer than half the room is kept whole all the same.
    const std::string file = "/home/" + std::string(300, 'd') + "/" + std::string(150, 'f') + ".pro";
    const std::string kept = FormatResourceError(body.c_str(), file.c_str());
    EXPECT_EQ(kept.size(), 259u);
    EXPECT_NE(kept.find(".../" + std::string(150, 'f') + ".pro. Your"), std::string::npos) << kept;
    // A name that fits is left alone; a body with no room left is cut as before.
    EXPECT_EQ(FormatResourceError(body.c_str(), "/tmp/x"), "Could not save in /tmp/x. Your last save is kept.");
    EXPECT_EQ(FormatResourceError((std::string(300, 'b') + "%s").c_str(), "x").size(), 259u);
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
