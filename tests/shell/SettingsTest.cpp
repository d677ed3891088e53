// "settings.ini": read at the start, written whole at the end; and the resource-error box's
// text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "game/assets/EResourceError.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/shell/MyGame.h"
#include "platform/system/Dialogs.h"
#include "tests/support/GameDriver.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestSupport.h"

namespace {

std::string settingsAfterARun(const gamedriver::Options& options) {
    gamedriver::GameDriver game(options);
    game.start();
    game.frame(5);
    game.quit();
    return game.readStateFile("settings.ini");
}

TEST(Settings, AFileWithOnlyItsHeaderStartsWindowedAndIsWrittenBackWhole) {
    gamedriver::Options options;
    options.settings = "[settings]\n";
    gamedriver::GameDriver game(options);
    game.start();
    EXPECT_TRUE(game.game()._bWindowed);
    ASSERT_NE(g_lpCurrentPlayer, nullptr);
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "clqokz");
    game.quit();
    EXPECT_EQ(game.readStateFile("settings.ini"),
              "[settings]\nwindowed=1\nsystemcursor=0\nmusic=0.800000\nsfx=1.000000\nlastplayer=clqokz\n");
}

// The settings written at the end fail (something that is no file was put where the
// temporary file goes while the game ran): no box can follow, so the terminal says so once,
// names what is in the way, and the file stays as it was.
TEST(Settings, AWriteThatFailsAtTheEndIsToldOnTheTerminal) {
    const struct {
        nonfiles::Kind kind;
        const char* szWhat;
    } cases[] = {{nonfiles::Kind::Fifo, "is not a file but a named pipe, a socket or a device"},
                 {nonfiles::Kind::Socket, "is not a file but a named pipe, a socket or a device"},
                 {nonfiles::Kind::Folder, "is a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(nonfiles::name(c.kind));
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        gamedriver::GameDriver game(options);
        game.start();
        game.frame(5);
        const std::string settings = game.statePath() + "/settings.ini";
        const std::string before = game.readStateFile("settings.ini");
        nonfiles::NonFile entry(c.kind, settings + ".tmp");
        ASSERT_TRUE(entry.made());
        testing::internal::CaptureStderr();
        game.quit();
        const std::string told = testing::internal::GetCapturedStderr();
        const std::string line =
            "the settings could not be saved in " + settings + ": " + settings + ".tmp " + c.szWhat + "\n";
        const size_t at = told.find(line);
        EXPECT_NE(at, std::string::npos) << told;
        EXPECT_EQ(told.find("settings", at + line.size()), std::string::npos) << told;
        EXPECT_EQ(game.readStateFile("settings.ini"), before);
    }
}

// A link where settings.ini should be is neither read nor replaced: the player is told once,
// the game does not start (it would start as a player of the default name over the saved
// ones), and the file it points at (there or not) is never written.
class StateGame : public MyGame {
public:
    explicit StateGame(const std::string& statePath) { _szStatePath = statePath; }
};

TEST(Settings, ALinkInItsPlaceIsLeftAloneAndTold) {
    for (bool bTargetExists : {false, true}) {
        testsupport::TempDir home, elsewhere;
        const std::string target = elsewhere.str() + "/file";
        const std::string targetText = "[settings]\nwindowed=0\nlastplayer=Other\n";
        if (bTargetExists) elsewhere.write("file", targetText);
        home.write("Brumewold/Ada.pro", "__player_name__ Ada\n__end_save__");
        const std::string state = home.str() + "/Brumewold", settings = state + "/settings.ini";
        std::filesystem::create_symlink(target, settings);
        std::vector<std::string> boxes;
        platform::dialogs::setHandler([&](const platform::dialogs::Request& r) {
            boxes.push_back(r.text);
            return 0;
        });
        {
            StateGame game(state);
            EXPECT_EQ(game.createGameWindow(), nullptr);
            EXPECT_EQ(game.getExitStatus(), 1);
        }
        platform::dialogs::setHandler(nullptr);
        ASSERT_EQ(boxes.size(), 1u) << bTargetExists;
        EXPECT_NE(boxes[0].find(settings + " is a link"), std::string::npos) << boxes[0];
        EXPECT_TRUE(std::filesystem::is_symlink(settings));
        EXPECT_EQ(std::filesystem::exists(target), bTargetExists);
        if (bTargetExists) {
            EXPECT_EQ(testsupport::readFile(target), std::vector<uint8_t>(targetText.begin(), targetText.end()));
        }
        EXPECT_FALSE(std::filesystem::exists(settings + ".tmp"));
        EXPECT_FALSE(std::filesystem::exists(state + "/" + MyGame::kDefaultPlayer + ".pro"));
    }
}

TEST(Settings, WithoutAFileTheFirstStartIsFullScreenWithTheDefaultPlayer) {
    gamedriver::Options options;
    options.bNoSettings = true;
    gamedriver::GameDriver game(options);
    game.start();
    EXPECT_FALSE(game.game()._bWindowed);
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Clqokz Vadudi");
    game.quit();
    EXPECT_EQ(game.readStateFile("settings.ini"),
              "[settings]\nwindowed=0\nsystemcursor=0\nmusic=0.800000\nsfx=1.000000\nlastplayer=Clqokz Vadudi\n");
}

TEST(Settings, ValuesAreKeptAndALongPlayerNameIsCutToFifteen) {
    gamedriver::Options options;
    options.settings =
        "[settings]\nwindowed=1\nsystemcursor=1\nmusic=0.25\nsfx=0.5\nlastplayer=Abcdefghijklmnopqrst\n";
    EXPECT_EQ(settingsAfterARun(options),
              "[settings]\nwindowed=1\nsystemcursor=1\nmusic=0.250000\nsfx=0.500000\nlastplayer=Abcdefghijklmno\n");
}

// Reading alone, on files of a temporary folder.
struct ReadCase {
    const char* szName;
    const char* szFile;
    bool bWindowed;
    bool bSystemCursor;
    float fMusic;
    float fSfx;
    const char* szPlayer;
};

void PrintTo(const ReadCase& c, std::ostream* lpOut) { *lpOut << c.szName; }

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, KeysDefaultsAndBadValues) {
    const ReadCase& c = GetParam();
    testsupport::TempDir dir;
    const std::string path = dir.write("settings.ini", c.szFile);
    MyGame game;
    ASSERT_TRUE(game.ReadSettings(path.c_str()));
    EXPECT_EQ(game._bWindowed, c.bWindowed);
    EXPECT_EQ(game._bSystemCursor, c.bSystemCursor);
    EXPECT_FLOAT_EQ(game._fMusicVolume, c.fMusic);
    EXPECT_FLOAT_EQ(game._fSfxVolume, c.fSfx);
    ASSERT_NE(g_lpCurrentPlayer, nullptr);
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, c.szPlayer);
    delete g_lpCurrentPlayer;
    g_lpCurrentPlayer = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRead,
    ::testing::Values(
        ReadCase{"HeaderOnly", "[settings]\n", true, false, 0.8f, 1.0f, "clqokz"},
        ReadCase{"NonZeroIsTrue", "[settings]\nwindowed=0\nsystemcursor=7\n", false, true, 0.8f, 1.0f, "clqokz"},
        // A value that is no number reads as 0.
        ReadCase{"NoNumberReadsZero", "[settings]\nwindowed=yes\nmusic=loud\n", false, false, 0.0f, 1.0f, "clqokz"},
        // Volumes outside 0..1 are brought back into it.
        ReadCase{"VolumesClamped", "[settings]\nmusic=3\nsfx=-2\n", true, false, 1.0f, 0.0f, "clqokz"},
        ReadCase{"EmptyName", "[settings]\nlastplayer=\n", true, false, 0.8f, 1.0f, "clqokz"},
        // A name that could not name a file is refused.
        ReadCase{"PathAsName", "[settings]\nlastplayer=../../etc\n", true, false, 0.8f, 1.0f, "clqokz"},
        ReadCase{"OtherSectionFirst", "[other]\nwindowed=0\n[settings]\nlastplayer=Zo\n", true, false, 0.8f, 1.0f, "Zo"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.szName); });

TEST(SettingsRead, AMissingFileChangesNothing) {
    MyGame game;
    EXPECT_FALSE(game.ReadSettings("/nonexistent/settings.ini"));
    EXPECT_FALSE(game._bWindowed);
    EXPECT_FLOAT_EQ(game._fMusicVolume, 0.8f);
    EXPECT_EQ(g_lpCurrentPlayer, nullptr);
}

TEST(ResourceError, TheGameBoxFillsTheStringsTableBodyWithTheName) {
    // The running game's strings table fills the box: the first "%s" of "ERR_BODY" is the name.
    gamedriver::GameDriver game;
    game.start();
    testsupport::clearLog();
    ShowResourceErrorBox("pictures/a.png");
    EXPECT_TRUE(testsupport::logContains("message box 'Brumewold Nocturne': The game could not load pictures/a.png. "
                                         "Please reinstall the game."));
    game.quit();
}

}  // namespace
