#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/d3d9/KGraphicD3D9.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/player/EFancyStringAnim.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ThreadLoaderGlobals.h"
#include "game/director/ESceneDirector.h"
#include "game/shell/EGameWindows.h"
#include "game/shell/MyGame.h"
#include "platform/d3d9/Device.h"
#include "tests/support/GameDriver.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/TestSupport.h"

namespace game_start_test {

// The start's pictures get their textures MyGame::kStartTexturesPerFrame at a time; the late
// start's pieces make the render targets of the mini-games' titles, at most two in a frame.
constexpr int kMostTexturesInAFrameOfTheStart = MyGame::kStartTexturesPerFrame;

// The counts, the runs of frames that made none shortened to their length ("0x12").
std::string madeText(const std::vector<int>& made) {
    std::string text;
    size_t nZeros = 0;
    for (size_t i = 0; i <= made.size(); ++i) {
        if (i < made.size() && made[i] == 0) {
            ++nZeros;
            continue;
        }
        if (nZeros > 0) text += "0x" + std::to_string(nZeros) + " ";
        nZeros = 0;
        if (i < made.size()) text += std::to_string(made[i]) + " ";
    }
    return text;
}

// Each font the log since its last clear tells was created has its page picture in the bank,
// decoded ahead (kept for the run, its texture made); gives how many fonts were created.
int expectFontsDecodedAhead() {
    const std::string created = "EFontBank: Create Font getBitmapFont('";
    int nFonts = 0;
    for (const std::string& line : testsupport::logMessages()) {
        if (line.compare(0, created.size(), created) != 0) continue;
        const std::string name = line.substr(created.size(), line.find('\'', created.size()) - created.size());
        const EImageBank* lpEntry = nullptr;
        {
            KScopedLock lock(g_ImageBankLock);
            EImageBank* lpFound = nullptr;
            for (bool bMore = g_ImageBankList.getFirst(lpFound); bMore; bMore = g_ImageBankList.getNext(lpFound))
                if (lpFound->_szPath == EFontBank::PagePicturePath(name.c_str(), 0)) lpEntry = lpFound;
        }
        EXPECT_TRUE(lpEntry && lpEntry->_bUploaded && lpEntry->_nKeepCount > 0) << name << " was not decoded ahead";
        nFonts++;
    }
    return nFonts;
}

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
    // From the second frame on, once the fonts it loads are decoded (a few frames at most).
    ASSERT_TRUE(game.runUntil([&] { return game.game().isStartFinished(); }, 60));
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
// those it then waits for before the first frame (the only ones it uploads, with the pages of
// the fonts it loads, which the picture thread decodes right behind them): one missing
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
    // The fonts' pages apart: each font the set-up loads has its page decoded ahead.
    std::string fonts;
    EImageBank::MakePath("fonts/", "x.png", "", fonts);
    fonts.resize(fonts.size() - 5);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_bUploaded && lpEntry->_szPath.compare(0, fonts.size(), fonts) != 0)
            uploaded.insert(lpEntry->_szPath);
    EXPECT_EQ(uploaded, listed);
    EXPECT_GT(expectFontsDecodedAhead(), 0);
    game.quit();
}

// The fonts the late start loads (the mini-games' shared assets, the options and player
// windows) had their pictures decoded ahead by the picture thread, and the late start waits
// (frames going on) until they are: it makes only their textures, and reads and decodes no
// font picture of its own, which held the splash still for a tenth of a second and more.
TEST(GameStart, TheLateStartsFontsAreDecodedAhead) {
    gamedriver::Options options;
    options.bFinishStart = false;
    gamedriver::GameDriver game(options);
    game.start();
    game.frame();
    testsupport::clearLog();
    ASSERT_TRUE(game.runUntil([&] { return game.game().isStartFinished(); }, 60));
    EXPECT_GT(expectFontsDecodedAhead(), 0);
    game.quit();
}

// The loading scene's and the main menu's own fonts are among the late start's: each scene is
// built in the frame after a fade-out, which decoded the font's page there (5 ms of a two-core
// machine's frame, on a black screen).
TEST(GameStart, TheLoadingScenesAndTheMenusFontsAreDecodedAhead) {
    gamedriver::Options options;
    options.players = {"Ada"};
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    gamedriver::GameDriver game(options);
    game.start();
    testsupport::clearLog();
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("menu", 4000));
    EXPECT_EQ(expectFontsDecodedAhead(), 2);
    game.quit();
}

// The start makes its pictures' textures a few at a time with frames presented between: the
// splash goes on being presented while the first frame's pictures get theirs, and the first
// scene runs while the late start's pictures get theirs. Made all at once, they held the splash
// still for a quarter of a second and more. Counted from the splash's first present until the
// start is finished.
TEST(GameStart, NoFrameOfTheStartMakesMoreThanAFewTextures) {
    gamedriver::Options options;
    options.bFinishStart = false;
    options.bRecordDeviceCalls = true;
    gamedriver::GameDriver game(options);
    game.start();
    ASSERT_TRUE(game.runUntil([&] { return game.game().isStartFinished(); }, 120));
    const auto& calls = KGraphicD3D9::getBoundDevice()->hooks().recorder().calls();
    std::vector<int> made{0};
    for (const auto& call : calls) {
        if (call.name == "present") made.push_back(0);
        if (call.name == "createTexture") made.back()++;
    }
    // The splash's first frame is made before its first present: from there on.
    ASSERT_GT(made.size(), 2u);
    int nMost = 0, nTotal = 0;
    for (size_t i = 1; i < made.size(); ++i) {
        nMost = std::max(nMost, made[i]);
        nTotal += made[i];
    }
    EXPECT_GT(nTotal, 60);
    EXPECT_LE(nMost, kMostTexturesInAFrameOfTheStart) << "textures made between presents: " << madeText(made);
    game.quit();
}

// The steps of the start that each take a good part of a frame's time, in their order, and how
// many of them are done.
constexpr int kLongSteps = 6;
int longStepsDone() {
    const EMiniJeuShared& shared = EMiniJeuBase::Shared();
    const bool bSteps[] = {
        SCENEDIRECTOR != nullptr,
        SCENEDIRECTOR && SCENEDIRECTOR->getCurrentScene(),
        shared.lpTitleSuccess != nullptr,
        shared.lpTitleFail != nullptr,
        shared.lpTitleSuccessLayer && shared.lpTitleFailLayer,
        EGameWindows::getInstance() != nullptr,
    };
    return static_cast<int>(std::count(std::begin(bSteps), std::end(bSteps), true));
}

// The long steps of the start (the director's construction, the first scene's, each of the
// mini-games' titles, their layers, the options and player windows) each run between two
// presents of their own, the splash's or the first scene's: done together, they held the
// picture still for 50 ms and more. Counted at each present from the splash's first until
// the start is finished.
TEST(GameStart, EachLongStepOfTheStartRunsBetweenPresentsOfItsOwn) {
    std::vector<int> done;
    gamedriver::Options options;
    options.bFinishStart = false;
    options.bNoSettings = true;
    options.presentHook = [&] { done.push_back(longStepsDone()); };
    gamedriver::GameDriver game(options);
    game.start();
    ASSERT_TRUE(game.runUntil([&] { return game.game().isStartFinished(); }, 120));
    game.frame();
    ASSERT_GE(done.size(), 2u);
    EXPECT_EQ(done.front(), 0);
    EXPECT_EQ(done.back(), kLongSteps);
    std::string steps;
    int nMost = 0;
    for (size_t i = 1; i < done.size(); ++i) {
        nMost = std::max(nMost, done[i] - done[i - 1]);
        steps += std::to_string(done[i] - done[i - 1]) + " ";
    }
    EXPECT_EQ(nMost, 1) << "long steps done between presents: " << steps;
    game.quit();
}

// Presents of the device since the start (the call recorder is on from before the set-up).
size_t presentsSoFar() { return KGraphicD3D9::getBoundDevice()->hooks().recorder().count("present"); }

// The window closed between any two long steps of the start ends the game at once and
// cleanly, whatever of the start is made: no further step begins and nothing more is
// presented, during the set-up (which ends there) as during the late start (the frame that
// takes the close ends the loop, before its piece); what was made is freed (checked where the
// build has a leak checker).
TEST(GameStart, TheWindowClosedBetweenTheStartsStepsEndsTheGame) {
    for (int nStep = 0; nStep < kLongSteps; ++nStep) {
        SCOPED_TRACE("closed once " + std::to_string(nStep) + " long steps were done");
        gamedriver::Options options;
        options.bFinishStart = false;
        options.bRecordDeviceCalls = true;
        gamedriver::GameDriver* lpGame = nullptr;
        bool bSetUp = true, bClosed = false;
        size_t nPresentsAtClose = 0;
        options.presentHook = [&] {
            if (bSetUp && !bClosed && longStepsDone() == nStep) {
                lpGame->injectClose();
                bClosed = true;
                nPresentsAtClose = presentsSoFar();
            }
        };
        gamedriver::GameDriver game(options);
        lpGame = &game;
        game.start();
        bSetUp = false;
        if (!bClosed) {
            // A step of the late start: the frames up to it, then the close.
            ASSERT_TRUE(game.runUntil([&] { return longStepsDone() == nStep; }, 120));
            game.injectClose();
            nPresentsAtClose = presentsSoFar();
            EXPECT_FALSE(game.game().Frame()) << "the frame that took the close went on";
        }
        EXPECT_EQ(longStepsDone(), nStep) << "a step of the start began after the close";
        EXPECT_EQ(presentsSoFar(), nPresentsAtClose) << "frames presented after the close";
        EXPECT_TRUE(game.quitBy([] {}));
        if (testsupport::hasLeakChecker()) {
            EXPECT_EQ(testsupport::leaksOfThisProgram(), "");
        }
    }
}

// The shared assets let go between two of their pieces: the titles' font, held from the first
// title to the last, goes with the rest.
TEST(GameStart, TheMiniGamesAssetsFreedBetweenTheirPieces) {
    gamedriver::GameDriver game;
    game.start();
    EMiniJeuBase::InitSharedPiece(1);
    EXPECT_NE(EMiniJeuBase::Shared().lpTitleFont, nullptr);
    EMiniJeuBase::FreeShared();
    EXPECT_EQ(EMiniJeuBase::Shared().lpTitleFont, nullptr);
    EXPECT_EQ(EMiniJeuBase::Shared().lpTitleSuccess, nullptr);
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
