// Damaged files told by a box at the start: the box takes the window's focus and gives it back
// once answered, and the game goes on to the menu, the damaged file left as it was. A loading
// screen never waits for a sound that cannot load while sound is suspended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/media/KSound.h"
#include "game/assets/ESoundBank.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/player/ProfileFile.h"
#include "game/shell/EGameWindows.h"
#include "platform/system/Dialogs.h"
#include "tests/frontend/FrontEndTestSupport.h"
#include "tests/support/GameDriver.h"

namespace damaged_start_files_test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string randomBytes(size_t nCount, uint32_t nSeed) {
    std::mt19937 generator(nSeed);
    std::string bytes(nCount, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Boxes as a desktop shows them: each takes the focus from the game's window while it waits,
// and gives it back once answered (a deactivation queued, the activation behind it). Each
// box's text is kept; the default button answers.
class FocusTakingBoxes {
public:
    explicit FocusTakingBoxes(gamedriver::GameDriver& game) {
        platform::dialogs::setHandler([this, &game](const platform::dialogs::Request& request) {
            told.push_back(request.text);
            game.focus(false);
            game.focus(true);
            return request.defaultButton;
        });
    }
    ~FocusTakingBoxes() { platform::dialogs::setHandler(nullptr); }
    FocusTakingBoxes(const FocusTakingBoxes&) = delete;
    FocusTakingBoxes& operator=(const FocusTakingBoxes&) = delete;

    std::vector<std::string> told;
};

// After the start's box: the splash, the loading screen and the menu within a bounded number of
// frames, sound playing, and the Players button opening its window.
void expectTheMenuAndItsPlayersWindow(gamedriver::GameDriver& game) {
    fetest::runToMenu(game);
    EXPECT_FALSE(KSound::isSuspended()) << "sound suspended while the window has the focus";
    ASSERT_TRUE(game.clickObject("but_player"));
    fetest::settleWindows(game);
    EXPECT_TRUE(fetest::windows()._lpPlayerList->isOpen()) << "the Players window did not open";
}

// The last player's save cut short, random bytes, empty; no backup.
TEST(DamagedStartFiles, AfterTheBoxOfADamagedSaveTheMenuComesAndTheSaveIsKept) {
    const std::string whole = profilefile::write("Ada", {{"__lastscene__", "pirate", false}});
    const struct {
        const char* szLabel;
        std::string bytes;
    } kCases[] = {
        {"cut after 30 bytes", whole.substr(0, 30)},
        {"random bytes", randomBytes(400, 99)},
        {"empty", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.szLabel);
        gamedriver::GameDriver game(fetest::optionsWithPlayers({"Ada"}));
        game.start();
        game.quit();
        const std::string state = game.statePath();
        std::filesystem::remove(state + "/Ada.bak");
        std::ofstream(state + "/Ada.pro", std::ios::binary) << c.bytes;
        {
            FocusTakingBoxes boxes(game);
            game.restart();
            ASSERT_EQ(boxes.told.size(), 1u);
            EXPECT_NE(boxes.told[0].find("The saved game of this player could not be read"), std::string::npos)
                << boxes.told[0];
        }
        expectTheMenuAndItsPlayersWindow(game);
        EXPECT_EQ(readFile(state + "/Ada.pro"), c.bytes) << "the damaged save was changed";
        game.quit();
    }
}

// The loading screen's own small font, damaged: its texts are left blank and the game goes on.
TEST(DamagedStartFiles, AfterTheBoxOfADamagedFontTheMenuComes) {
    const std::string description = "%ktext 1 1 1\n65 0 0 7 11 8 12 0 0 0\n";
    const std::string picture = gamedriver::pngFile(64, 64, 0xFFFFFFFFu);
    const struct {
        const char* szLabel;
        std::string description, picture;
    } kCases[] = {
        {"random bytes", randomBytes(300, 7), picture},
        {"a damaged description", "%ktext \x01\x02 not a table", picture},
        {"absurd glyph count", "%ktext 1 1 2000000000\n", picture},
        {"absurd page count", "%ktext 1 2000000000 1\n65 0 0 7 11 8 12 0 0 0\n", picture},
        {"its picture cut short", description, picture.substr(0, picture.size() / 2)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.szLabel);
        gamedriver::Options options = fetest::optionsWithPlayers({"Ada"});
        options.extraFiles = {{"fonts/tahoma12-0.txt", c.description}, {"fonts/tahoma12-0.png", c.picture}};
        gamedriver::GameDriver game(options);
        {
            FocusTakingBoxes boxes(game);
            game.start();
            game.frame(5);
            ASSERT_GE(boxes.told.size(), 1u);
            EXPECT_NE(boxes.told[0].find("tahoma12-0"), std::string::npos) << boxes.told[0];
        }
        expectTheMenuAndItsPlayersWindow(game);
        game.quit();
    }
}

// Sound suspended from the loading screen's first frame, with a sound queued that the sound
// loader holds back: the screen waits for what can load, then leaves for the menu.
TEST(DamagedStartFiles, TheLoadingScreenDoesNotWaitForASoundHeldBackWhileSuspended) {
    gamedriver::GameDriver game(fetest::optionsWithPlayers({"Ada"}));
    game.start();
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntil([&] { return game.sceneId() == "loading"; }));
    KSound::suspendAll();
    ASSERT_NE(ESoundBank::getSound("cardoor", false, true, false), nullptr);
    ESoundBank* lpEntry = gamedriver::soundBankEntry("cardoor");
    ASSERT_NE(lpEntry, nullptr);
    EXPECT_FALSE(lpEntry->_bLoaded);
    EXPECT_TRUE(game.runUntilScene("menu", 3000)) << "the loading screen waited for a sound that cannot load";
    KSound::resumeAll();
    game.quit();
}

}  // namespace
}  // namespace damaged_start_files_test
