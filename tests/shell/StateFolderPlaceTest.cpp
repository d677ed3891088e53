// Where the game keeps its state: XDG_DATA_HOME as a full path, else the home's .local/share,
// the home from HOME or else from the user database. Without any home, or with a folder whose
// path leaves the players' files no room, the game says so and starts nothing: it never saves
// into the program's folder, and never claims that it cannot save where it does.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "platform/system/Dialogs.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TestSupport.h"

namespace state_folder_place_test {
namespace {

using gamedriver::Options;

// The boxes shown while it lives.
class BoxRecorder {
public:
    BoxRecorder() {
        platform::dialogs::setHandler([this](const platform::dialogs::Request& r) {
            texts.push_back(r.text);
            return r.defaultButton;
        });
    }
    ~BoxRecorder() { platform::dialogs::setHandler(nullptr); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;
    std::vector<std::string> texts;
};

// The program's folder holds no state folder: nothing was saved into the install.
bool dataFolderUntouched() { return !std::filesystem::exists(std::string(KPlatform::getDataPath()) + "/Varnhollow"); }

// XDG_DATA_HOME unset, empty or relative (all ignored) and HOME unset.
const std::optional<std::string> kIgnoredDataHomes[] = {std::nullopt, std::string(), std::string("relative/share")};

TEST(StateFolderPlace, WithoutHomeTheUserDatabaseGivesTheHome) {
    ASSERT_TRUE(dataFolderUntouched());
    for (const std::optional<std::string>& dataHome : kIgnoredDataHomes) {
        SCOPED_TRACE(dataHome ? "XDG_DATA_HOME='" + *dataHome + "'" : "XDG_DATA_HOME unset");
        Options options;
        options.stateFrom = Options::StateFrom::HomeFromUserDatabase;
        options.dataHome = dataHome;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        gamedriver::GameDriver game(options);
        BoxRecorder boxes;
        game.start();
        EXPECT_TRUE(game.logHas("Game: state path is " + game.statePath()));
        game.quit();
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_NE(game.readStateFile("settings.ini").find("lastplayer=Ada"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(game.statePath() + "/Ada.bak")) << "the player's progress was not saved";
        EXPECT_TRUE(dataFolderUntouched());
        EXPECT_FALSE(std::filesystem::exists("relative"));
    }
}

TEST(StateFolderPlace, WithNoHomeAtAllTheGameSaysSoAndWritesNothing) {
    ASSERT_TRUE(dataFolderUntouched());
    for (const std::optional<std::string>& dataHome : kIgnoredDataHomes) {
        SCOPED_TRACE(dataHome ? "XDG_DATA_HOME='" + *dataHome + "'" : "XDG_DATA_HOME unset");
        Options options;
        options.stateFrom = Options::StateFrom::NoHome;
        options.dataHome = dataHome;
        gamedriver::GameDriver game(options);
        BoxRecorder boxes;
        EXPECT_FALSE(game.tryStart());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].find("no folder to keep saved games in"), std::string::npos) << boxes.texts[0];
        EXPECT_NE(boxes.texts[0].find("XDG_DATA_HOME"), std::string::npos) << boxes.texts[0];
        EXPECT_TRUE(dataFolderUntouched());
        EXPECT_FALSE(std::filesystem::exists("relative"));
    }
    // A start in the program's folder left behind is cleared for the other tests.
    std::filesystem::remove_all(std::string(KPlatform::getDataPath()) + "/Varnhollow");
}

// The longest file the game keeps is a 15-character player's profile and its save companions:
// a state path of up to 4075 characters holds them all (4095 in all, the most the system
// takes), one longer does not.
TEST(StateFolderPlace, ALongPathSavesWhereItFitsAndIsRefusedWhereItDoesNot) {
    const std::string player = "Abcdefghijklmno";
    struct Case {
        size_t nStateLength;
        bool bStarts;
    } cases[] = {{4061, true}, {4075, true}, {4076, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStateLength);
        Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=" + player + "\n";
        options.players = {player};
        options.bNoSettings = !c.bStarts;  // a refused folder is left empty: the game must make nothing
        if (!c.bStarts) options.players.clear();
        options.nStatePathLength = c.nStateLength;
        gamedriver::GameDriver game(options);
        ASSERT_EQ(game.statePath().size(), c.nStateLength);
        BoxRecorder boxes;
        ASSERT_EQ(game.tryStart(), c.bStarts);
        if (c.bStarts) {
            game.quit();
            EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
            EXPECT_NE(game.readStateFile("settings.ini").find("lastplayer=" + player), std::string::npos);
            EXPECT_TRUE(std::filesystem::exists(game.statePath() + "/" + player + ".bak"))
                << "the player's progress was not saved";
        } else {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_NE(boxes.texts[0].find("cannot save there and does not start"), std::string::npos)
                << boxes.texts[0];
            EXPECT_NE(boxes.texts[0].find(std::to_string(c.nStateLength) + " characters"), std::string::npos);
            EXPECT_FALSE(std::filesystem::exists(game.statePath().substr(0, game.statePath().rfind('/'))));
        }
    }
}

}  // namespace
}  // namespace state_folder_place_test
