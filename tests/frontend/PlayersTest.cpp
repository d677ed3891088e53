// The player list, new-player and delete-player windows through the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <fstream>

#include "engine/ui/KUIEditField.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/KUIDeletePlayerWindow.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUIMyEditField.h"
#include "game/player/KUIMyText.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/player/ProfileFile.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "game/shell/EGameWindows.h"
#include "platform/window/TestHooks.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace {

namespace pw = platform::window;
using fetest::clickElement;
using fetest::settleWindows;
using fetest::stateFileExists;
using fetest::windows;

// Returns the line showing that name, the first one if several do, or null when none does. The
// tests assert against null before clicking.
KUIMyText* lineOf(const std::string& name) {
    for (KUIMyText* lpLine : windows()._lpPlayerList->_lpLines)
        if (name == lpLine->getName()) return lpLine;
    return nullptr;
}

// Gives the names of the highlighted lines in the list's order. Comparing with a one-name vector
// checks that exactly that line is highlighted and no other.
std::vector<std::string> highlightedLines() {
    std::vector<std::string> names;
    for (KUIMyText* lpLine : windows()._lpPlayerList->_lpLines)
        if (lpLine->isSelected()) names.push_back(lpLine->getName());
    return names;
}

// The game is built by startWith rather than SetUp, so each test picks its own players. The tests
// that start with no player build their own GameDriver and reset game_ instead.
class Players : public ::testing::Test {
protected:
    void startWith(const std::vector<std::string>& players) {
        game_ = std::make_unique<gamedriver::GameDriver>(fetest::optionsWithPlayers(players));
        game_->start();
        fetest::runToMenu(*game_);
        // As for any player who was ever confirmed in the list or created.
        EGlobalBank::setValue("__task__newprofile__", "1");
    }
    // Opens the list through the menu's Players object and waits until it is fully shown, with
    // blend 1, so its lines can be clicked at once.
    void openList() {
        ASSERT_TRUE(game_->clickObject("but_player"));
        settleWindows(*game_);
        ASSERT_EQ(windows()._lpPlayerList->getBlend(), 1.0f);
    }
    // A profile with one variable, written over the player's file.
    void writeProfile(const std::string& name, const std::string& key, const std::string& value) {
        testsupport::TempDir unused;
        // The file is written in binary mode straight over the player's .pro file in the state
        // folder. The game then reads it when that player is loaded, as the check of bob_secret
        // after a switch shows.
        std::ofstream(game_->statePath() + "/" + name + ".pro", std::ios::binary)
            << profilefile::write(name, {{key, value, false}});
    }
    std::string profileOf(const std::string& name) { return game_->readStateFile(name + ".pro"); }
    // Needs the list open. New opens the new-player window, createPlayer types and confirms the
    // name, and the last settle lets the list come back when a player was in use.
    void newPlayer(const std::string& name) {
        clickElement(*game_, windows()._lpPlayerList->_lpNewButton);
        settleWindows(*game_);
        fetest::createPlayer(*game_, name);
        settleWindows(*game_);
    }

    std::unique_ptr<gamedriver::GameDriver> game_;
};

// The columns of a frame's rows y1 to y2 where the player list writes its white names.
std::pair<int, int> whiteColumns(const platform::d3d9::Image& frame, int y1, int y2) {
    // x1 starts at the width and x2 at -1, so a band with no white pixel returns x2 below x1,
    // which the caller's ASSERT_GE catches.
    int x1 = int(frame.width), x2 = -1;
    for (int y = y1; y < y2; y++)
        for (int x = 0; x < int(frame.width); x++) {
            const uint32_t p = frame.argb(uint32_t(x), uint32_t(y));
            // A pixel counts as white when its red, green and blue bytes are each above 200. The
            // alpha byte is ignored.
            if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200) x1 = std::min(x1, x), x2 = std::max(x2, x);
        }
    return {x1, x2};
}

// Fourteen W's are wider than a line of the list: the name is drawn smaller, whole (not cut
// at the line's edges) and inside the line's 250 pixels about its middle.
TEST_F(Players, TheLongestNameIsDrawnWholeInsideItsLine) {
    // This is the longest name the field takes, made all of W's.
    const std::string name(KUIMyEditField::kMaxChars, 'W');
    startWith({name});
    openList();
    KUIMyText* lpLine = lineOf(name);
    ASSERT_NE(lpLine, nullptr);
    const KUIPlayerListWindow& list = *windows()._lpPlayerList;
    const float fMiddle = list.getX() + lpLine->getX() + lpLine->getWidth() / 2;
    // The line's middle lies 513 pixels from the list's left edge: 388 plus 125, which is half the
    // line's 250 pixels.
    EXPECT_FLOAT_EQ(fMiddle, list.getX() + 388 + 125);
    const int nTop = int(list.getY() + lpLine->getY());
    // Only the 30 rows from the line's top are scanned, so the names on other lines do not count.
    const auto [x1, x2] = whiteColumns(game_->captureFrame(), nTop, nTop + 30);
    ASSERT_GE(x2, x1);
    EXPECT_GE(x1, int(fMiddle) - 125);
    EXPECT_LE(x2, int(fMiddle) + 125);
    // Cut at the line's edges and then scaled, it would be some 30 pixels narrower.
    EXPECT_GE(x2 - x1, 250 - 2 * 2 - 8) << "the name is cut";
}

TEST_F(Players, PressingALineOnlyChoosesItTheCurrentPlayerChangesOnOkAfterASave) {
    startWith({"Ada", "Bob"});
    writeProfile("Bob", "bob_secret", "42");
    EGlobalBank::setValue("ada_progress", "7");  // not saved yet
    openList();
    // Before any click, the current player's line is the chosen one.
    EXPECT_EQ(highlightedLines(), std::vector<std::string>{"Ada"});
    clickElement(*game_, lineOf("Bob"));
    EXPECT_EQ(highlightedLines(), std::vector<std::string>{"Bob"});
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Ada");
    // An empty line changes nothing.
    clickElement(*game_, windows()._lpPlayerList->_lpLines.back());
    EXPECT_EQ(highlightedLines(), std::vector<std::string>{"Bob"});

    clickElement(*game_, windows()._lpPlayerList->_lpOkButton);
    settleWindows(*game_);
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Bob");
    EXPECT_EQ(windows()._lpPlayerList->getBlend(), 0.0f);
    // Ada's progress was saved before the switch; Bob's state is restored.
    EXPECT_NE(profileOf("Ada").find("ada_progress 7 0"), std::string::npos) << profileOf("Ada");
    EXPECT_STREQ(EGlobalBank::getValue("bob_secret", ""), "42");
    EXPECT_FALSE(EGlobalBank::hasValue("ada_progress"));
    // The flag set in startWith survives the switch.
    EXPECT_STREQ(EGlobalBank::getValue("__task__newprofile__", ""), "1");
}

// Over the player list the menu's buttons are out of reach: the pointer is the plain one
// wherever it lies (over the window, and over where the Players button lies under it), not the
// pointing hand the button showed; once the list has gone, the menu's buttons show the hand
// again.
TEST_F(Players, OverThePlayerListThePointerIsThePlainOne) {
    startWith({"Ada"});
    SceneObjectImage* lpButton = game_->scene()->GetImageObject("but_player");
    ASSERT_NE(lpButton, nullptr);
    const int bx = int(lpButton->GetX()) + lpButton->GetWidth() / 2, by = int(lpButton->GetY()) + lpButton->GetHeight() / 2;
    game_->moveTo(bx, by);
    game_->frame(2);
    // Before the list opens, the pointer over the button is the hand, so the later checks see a
    // real change.
    ASSERT_EQ(game_->director()->getPointerPicture(), ESceneDirector::POINTER_ACTION);
    openList();
    for (const auto& [x, y] : {std::pair{bx, by}, std::pair{512, 384}, std::pair{300, 200}}) {
        game_->moveTo(x, y);
        game_->frame(2);
        EXPECT_EQ(game_->director()->getPointerPicture(), ESceneDirector::POINTER_POINT) << "at (" << x << ", " << y << ")";
    }
    clickElement(*game_, windows()._lpPlayerList->_lpOkButton);
    settleWindows(*game_);
    game_->moveTo(bx, by);
    game_->frame(2);
    EXPECT_EQ(game_->director()->getPointerPicture(), ESceneDirector::POINTER_ACTION) << "the Players button again";
}

TEST_F(Players, AChosenLineNeverRenamesTheCurrentPlayersSave) {
    startWith({"Ada", "Bob"});
    writeProfile("Bob", "bob_secret", "42");
    EGlobalBank::setValue("ada_progress", "7");
    openList();
    clickElement(*game_, lineOf("Bob"));
    // The game ends with the choice unconfirmed: the shutdown's save is Ada's.
    game_->quit();
    EXPECT_NE(profileOf("Bob").find("bob_secret 42 0"), std::string::npos) << profileOf("Bob");
    EXPECT_EQ(profileOf("Bob").find("ada_progress"), std::string::npos) << profileOf("Bob");
    // The last player recorded in the settings is still Ada, the one that was confirmed.
    EXPECT_NE(game_->readStateFile("settings.ini").find("lastplayer=Ada\n"), std::string::npos);
}

TEST_F(Players, ANewPlayerSavesTheCurrentOneFirstAndStartsEmpty) {
    startWith({"Ada"});
    EGlobalBank::setValue("ada_progress", "7");
    openList();
    newPlayer("Cleo");
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Cleo");
    EXPECT_EQ(g_nPlayerCount, 2);
    // Ada's progress is on disk before the switch. Cleo's new profile holds the flag set at the
    // start, and the bank no longer holds Ada's progress.
    EXPECT_NE(profileOf("Ada").find("ada_progress 7 0"), std::string::npos);
    EXPECT_NE(profileOf("Cleo").find("__task__newprofile__ 1 0"), std::string::npos) << profileOf("Cleo");
    EXPECT_FALSE(EGlobalBank::hasValue("ada_progress"));
    // A player was in use: the list comes back with the new player chosen.
    EXPECT_EQ(windows()._lpPlayerList->getBlend(), 1.0f);
    EXPECT_EQ(highlightedLines(), std::vector<std::string>{"Cleo"});
}

TEST_F(Players, EmptyAndDuplicateNamesAreRefusedWithTheirMessage) {
    startWith({"Ada"});
    openList();
    clickElement(*game_, windows()._lpPlayerList->_lpNewButton);
    settleWindows(*game_);
    game_->clearLog();
    // OK on an empty field is refused with a logged reason and a message box, and the new-player
    // window fades out.
    clickElement(*game_, windows()._lpNewPlayer->_lpOkButton);
    EXPECT_TRUE(game_->logHas("MyGame -- new player refused: Please type a name."));
    EXPECT_TRUE(game_->director()->isMessageBoxShown());
    settleWindows(*game_);
    EXPECT_EQ(windows()._lpNewPlayer->getBlend(), 0.0f);
    game_->director()->CloseMessageBox();

    // The list is shown directly after the box is closed, so New can be clicked for the next try.
    windows()._lpPlayerList->show();
    clickElement(*game_, windows()._lpPlayerList->_lpNewButton);
    settleWindows(*game_);
    game_->clearLog();
    fetest::createPlayer(*game_, "Ada");
    EXPECT_TRUE(game_->logHas("MyGame -- new player refused: A player of that name already exists."));
    EXPECT_EQ(g_nPlayerCount, 1);
    // Letter case makes another name.
    game_->director()->CloseMessageBox();
    windows()._lpPlayerList->show();
    newPlayer("ada");
    EXPECT_EQ(g_nPlayerCount, 2);
    // The new name gets its own file, ada.pro, beside Ada's.
    EXPECT_TRUE(stateFileExists(*game_, "ada.pro"));
}

TEST_F(Players, TheNameFieldTakesLettersAndDigitsUpToFourteen) {
    startWith({"Ada"});
    openList();
    clickElement(*game_, windows()._lpPlayerList->_lpNewButton);
    settleWindows(*game_);
    fetest::typeText(*game_, "Zo e!-1/..");
    // Only letters and digits are kept: the space, the !, the -, the / and the dots are all
    // dropped.
    EXPECT_STREQ(windows()._lpNewPlayer->_lpNameField->getText(), "Zoe1");
    fetest::typeText(*game_, "abcdefghijklmn");
    // Fourteen more letters stop at the field's limit: the 4 characters already kept plus 10 more
    // make 14.
    EXPECT_STREQ(windows()._lpNewPlayer->_lpNameField->getText(), "Zoe1abcdefghij");
    EXPECT_FALSE(KUIMyEditField::isNameChar(' '));
    // isNameChar also takes codes above the ASCII range: 233 is accepted and 234 is not.
    EXPECT_TRUE(KUIMyEditField::isNameChar(233));
    EXPECT_FALSE(KUIMyEditField::isNameChar(234));
}

// Enter in the name field does what OK does.
TEST_F(Players, EnterConfirmsTheTypedName) {
    startWith({"Ada"});
    openList();
    clickElement(*game_, windows()._lpPlayerList->_lpNewButton);
    settleWindows(*game_);
    fetest::typeText(*game_, "Zoe");
    game_->pressKey(pw::testing::usage::kReturn);
    game_->frame(2);
    EXPECT_EQ(g_nPlayerCount, 2);
    EXPECT_TRUE(stateFileExists(*game_, "Zoe.pro"));
}

TEST_F(Players, EnterWithoutANameKeepsTheFirstPlayersWindowTyping) {
    // This test needs a game with no player, so it builds its own and drops game_.
    gamedriver::GameDriver game;
    game_.reset();
    game.start();
    fetest::runToNewPlayerWindow(game);
    // Enter on an empty field creates no player and leaves the window fully shown and still taking
    // keys.
    game.pressKey(pw::testing::usage::kReturn);
    game.frame(2);
    EXPECT_EQ(g_nPlayerCount, 0);
    ASSERT_EQ(windows()._lpNewPlayer->getBlend(), 1.0f);
    fetest::typeText(game, "Ada");
    EXPECT_STREQ(windows()._lpNewPlayer->_lpNameField->getText(), "Ada");
    game.pressKey(pw::testing::usage::kReturn);
    game.frame(2);
    EXPECT_EQ(g_nPlayerCount, 1);
    EXPECT_TRUE(stateFileExists(game, "Ada.pro"));
}

TEST_F(Players, TheTenthPlayerIsTheLast) {
    startWith({"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"});
    openList();
    newPlayer("Tenth");
    EXPECT_EQ(g_nPlayerCount, 10);
    EXPECT_TRUE(stateFileExists(*game_, "Tenth.pro"));
    ASSERT_EQ(windows()._lpPlayerList->getBlend(), 1.0f);
    game_->clearLog();
    // With ten players, New is refused with a message box and the new-player window stays hidden.
    clickElement(*game_, windows()._lpPlayerList->_lpNewButton);
    settleWindows(*game_);
    EXPECT_TRUE(game_->logHas("System: message box 'Player List': Maximum number of players reached!"));
    EXPECT_EQ(windows()._lpNewPlayer->getBlend(), 0.0f);
    EXPECT_EQ(g_nPlayerCount, 10);
}

TEST_F(Players, DeletingRemovesTheChosenPlayersFilesOnly) {
    startWith({"Ada", "Bob"});
    // Bob gets a backup file so the test shows that deleting him also removes his .bak.
    std::ofstream(game_->statePath() + "/Bob.bak") << "x";
    openList();
    clickElement(*game_, lineOf("Bob"));
    clickElement(*game_, windows()._lpPlayerList->_lpDeleteButton);
    settleWindows(*game_);
    ASSERT_EQ(windows()._lpDeletePlayer->getBlend(), 1.0f);
    clickElement(*game_, windows()._lpDeletePlayer->_lpOkButton);
    settleWindows(*game_);
    EXPECT_FALSE(stateFileExists(*game_, "Bob.pro"));
    EXPECT_FALSE(stateFileExists(*game_, "Bob.bak"));
    EXPECT_TRUE(stateFileExists(*game_, "Ada.pro"));
    EXPECT_EQ(g_nPlayerCount, 1);
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Ada");
    // After the deletion the list comes back, with the remaining current player chosen.
    EXPECT_EQ(windows()._lpPlayerList->getBlend(), 1.0f);
    EXPECT_EQ(highlightedLines(), std::vector<std::string>{"Ada"});
}

TEST_F(Players, DeletingTheCurrentPlayerHandsOverToTheNextThenAsksForANewOne) {
    startWith({"Ada", "Bob"});
    writeProfile("Bob", "bob_secret", "42");
    EGlobalBank::setValue("ada_progress", "7");
    openList();
    // No line is clicked, so Delete acts on the chosen line, which is the current player, Ada.
    clickElement(*game_, windows()._lpPlayerList->_lpDeleteButton);
    settleWindows(*game_);
    clickElement(*game_, windows()._lpDeletePlayer->_lpOkButton);
    settleWindows(*game_);
    EXPECT_FALSE(stateFileExists(*game_, "Ada.pro"));
    // The next player, Bob, becomes current with his saved state loaded, and Ada's unsaved values
    // leave the bank.
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Bob");
    EXPECT_STREQ(EGlobalBank::getValue("bob_secret", ""), "42");
    EXPECT_FALSE(EGlobalBank::hasValue("ada_progress"));

    clickElement(*game_, windows()._lpPlayerList->_lpDeleteButton);
    settleWindows(*game_);
    clickElement(*game_, windows()._lpDeletePlayer->_lpOkButton);
    settleWindows(*game_);
    EXPECT_EQ(g_nPlayerCount, 0);
    EXPECT_FALSE(stateFileExists(*game_, "Bob.pro"));
    EXPECT_FALSE(EGlobalBank::hasValue("bob_secret"));
    // With nobody left the new-player window stays until a player is made.
    EXPECT_TRUE(game_->director()->requests().isFirstPlayerNeeded());
    EXPECT_EQ(windows()._lpNewPlayer->getBlend(), 1.0f);
    for (KUIMyText* lpLine : windows()._lpPlayerList->_lpLines) EXPECT_TRUE(lpLine->isEmptyLine());
    fetest::createPlayer(*game_, "Dora");
    EXPECT_EQ(g_nPlayerCount, 1);
    EXPECT_FALSE(game_->director()->requests().isFirstPlayerNeeded());
    // Making Dora does not bring Bob's file back.
    EXPECT_FALSE(stateFileExists(*game_, "Bob.pro"));
}

TEST_F(Players, WithNoPlayerDeleteIsRefusedAndCancelKeepsTheNewPlayerWindow) {
    gamedriver::GameDriver game;
    game_.reset();
    game.start();
    fetest::runToNewPlayerWindow(game);
    // With no player, Cancel does not close the new-player window. An empty OK is ignored with no
    // message box, unlike the refusal when a player exists.
    clickElement(game, windows()._lpNewPlayer->_lpCancelButton);
    game.frame(3);
    EXPECT_EQ(windows()._lpNewPlayer->getBlend(), 1.0f);
    clickElement(game, windows()._lpNewPlayer->_lpOkButton);  // an empty name: nothing
    game.frame(3);
    EXPECT_EQ(windows()._lpNewPlayer->getBlend(), 1.0f);
    EXPECT_FALSE(game.director()->isMessageBoxShown());
    game.clearLog();
    // The list is not open (a first player is asked for): its Delete does nothing at all.
    windows()._lpPlayerList->_lpDeleteButton->click();
    game.frame();
    EXPECT_FALSE(game.logHas("System: message box 'Player List': No player to delete!"));
    EXPECT_EQ(windows()._lpNewPlayer->getBlend(), 1.0f);
    // The game is still in the loading scene.
    EXPECT_EQ(game.sceneId(), "loading");
}

}  // namespace
