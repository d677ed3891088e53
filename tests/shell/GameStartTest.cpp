#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EFancyStringAnim.h"
#include "game/assets/EImageBank.h"
#include "game/director/ESceneDirector.h"
#include "game/shell/MyGame.h"
#include "tests/support/GameDriver.h"

namespace game_start_test {

TEST(GameStart, SplashThenLoading) {
    gamedriver::GameDriver game;
    game.start();
    EXPECT_EQ(game.sceneId(), "title_splashscreen");
    // 8 seconds of waits and the fades of the three splash pictures.
    game.runFor(10000);
    EXPECT_EQ(game.sceneId(), "loading");
    game.quit();
}

// The game window paces the fancy strings' reveals from the set-up on, and stops pacing them
// once it is gone.
TEST(GameStart, TheGameWindowPacesTheRevealsWhileItLives) {
    gamedriver::GameDriver game;
    game.start();
    game.frame();
    EFancyStringAnim text(nullptr, "", 0, 100, 0, 1, 1, 1, 1);
    text.Update();
    EXPECT_NEAR(text._fRevealedHeight, game.frameStep() / 15, 0.01);
    game.quit();
    const double fRevealed = text._fRevealedHeight;
    text.Update();
    EXPECT_EQ(text._fRevealedHeight, fRevealed);
}

// The first frame shows the splash scene as soon as it can: the mini-games' shared assets and
// the options and player windows are made at the start of the second frame, and what they
// take from the picture bank stays for the whole run, as the rest of the start's pictures do
// (the bank never frees a picture they hold).
TEST(GameStart, WhatTheFirstFrameDoesNotShowIsMadeInTheSecond) {
    gamedriver::Options options;
    options.bFinishStart = false;
    gamedriver::GameDriver game(options);
    game.start();
    EXPECT_FALSE(game.game().isStartFinished());
    EXPECT_EQ(EMiniJeuBase::Shared().lpVictoryBackground, nullptr);
    game.frame();
    EXPECT_EQ(game.sceneId(), "title_splashscreen");
    EXPECT_FALSE(game.game().isStartFinished());
    game.frame();
    EXPECT_TRUE(game.game().isStartFinished());
    ASSERT_NE(EMiniJeuBase::Shared().lpVictoryBackground, nullptr);
    EXPECT_NE(EMiniJeuBase::Shared().lpTitleSuccess, nullptr);
    const EImageBank* lpVictory = EImageBank::getEntryByGraphic(EMiniJeuBase::Shared().lpVictoryBackground);
    ASSERT_NE(lpVictory, nullptr);
    EXPECT_EQ(lpVictory->_nKeepCount, 1);
    KGraphic* lpPanel = EImageBank::getImage("options_box.png", "", false, false, false, "pictures/");
    ASSERT_NE(lpPanel, nullptr);
    EXPECT_EQ(EImageBank::getEntryByGraphic(lpPanel)->_nKeepCount, 1);
    // What the scene asks for from now on is an ordinary entry again.
    KGraphic* lpLater = EImageBank::getImage("diary_attic.png", "", true, false, false, "pictures/");
    EXPECT_EQ(EImageBank::getEntryByGraphic(lpLater)->_nKeepCount, 0);
    game.quit();
}

// The pictures the set-up queues ahead of the picture thread's start-up list are exactly
// those it then waits for before the first frame (the only ones it uploads): one missing
// would wait behind decodes the first frame does not need, one too many would be decoded
// before the first frame for nothing.
TEST(GameStart, TheFirstFramesPicturesAreQueuedFirst) {
    gamedriver::Options options;
    options.bFinishStart = false;
    gamedriver::GameDriver game(options);
    game.start();
    std::set<std::string> listed, uploaded;
    std::string path;
    EImageBank::MakePath("l10n/", "splash_normal.jpg", "", path);
    listed.insert(path);
    for (const char* szName : MyGame::FirstFramePictures()) {
        EImageBank::MakePath("pictures/", szName, "", path);
        EXPECT_TRUE(listed.insert(path).second) << szName << " is listed twice";
    }
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_bUploaded) uploaded.insert(lpEntry->_szPath);
    EXPECT_EQ(uploaded, listed);
    game.quit();
}

// A window closed before the second frame ends the game cleanly: there is nothing to free of
// what was never made.
TEST(GameStart, QuitBeforeTheStartIsFinished) {
    gamedriver::Options options;
    options.bFinishStart = false;
    gamedriver::GameDriver game(options);
    game.start();
    game.quit();
    EXPECT_EQ(EMiniJeuBase::Shared().lpVictoryBackground, nullptr);
}

}  // namespace game_start_test
