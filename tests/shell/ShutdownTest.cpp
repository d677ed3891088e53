// The end of the game: the order of the shutdown, the scene to resume, no leaks.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/director/ESceneDirector.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/shell/StateFolderLock.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameDriver.h"
#include "tests/support/LeakCheck.h"

namespace {

using gamedriver::GameDriver;

gamedriver::Options withPlayer() {
    gamedriver::Options options;
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    options.players = {"Ada"};
    return options;
}

TEST(Shutdown, RunsInItsOrderAndStoresTheSceneToResume) {
    GameDriver game(withPlayer());
    game.start();
    game.director()->GoToScene("pirate", "arrival", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    game.clearLog();
    game.quit();
    EXPECT_TRUE(shelltest::logHasInOrder({
        "ESequenceContainer::PurgePickup(pirate)",
        "MyGame::Run() -- Main Loop exited !",
        "ESceneDirector::~ESceneDirector() -- Start",
        "EScene::~EScene() : pirate",
        "ESceneDirector::~ESceneDirector() -- End",
        "MyGame::Run() -- Loader::CloseThread() -- Before",
        "MyGame::Run() -- Loader::CloseThread() -- After",
        "MyGame::Run() -- THE END",
        "MyGame::destroyGameWindow() -- Start",
    }));
    // The banks' clean-up fills the rest of the log's 8192 bytes: what follows is checked by
    // its effects.
    EXPECT_FALSE(game.readStateFile("settings.ini").empty());
    const std::string profile = game.readStateFile("Ada.pro");
    EXPECT_NE(profile.find("__lastscene__ pirate 0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("__lastadditionalname__ arrival 0"), std::string::npos) << profile;
}

// Steps still queued when the player quits: the objective is recorded by the pass before the
// purge and the pickup lands its item as its step goes, both before the profile is saved.
TEST(Shutdown, AQueuedPickupAndObjectiveAreKeptAtQuit) {
    gamedriver::Options options = withPlayer();
    options.extraFiles = {{"pictures/inv_testkey.png", gamedriver::pngFile(40, 30, 0xFFC08040)}};
    GameDriver game(options);
    game.start();
    game.director()->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    ESceneSequencer* lpSequencer = game.director()->getSequencer();
    lpSequencer->Wait(nullptr, 60000);
    lpSequencer->Objective(nullptr, "house", "door");
    lpSequencer->PickupItem(nullptr, "inv_testkey", 200, 300, 1);
    game.runFor(100);
    game.clearLog();
    game.quit();
    EXPECT_TRUE(shelltest::logHasInOrder({
        "ESequenceContainer::PurgePickup(pirate)",
        "MyGame::Run() -- Main Loop exited !",
        "ESequencePickupItem::~ESequencePickupItem force start for inv_testkey",
        "ESceneDirector::~ESceneDirector() -- End",
    }));
    const std::string profile = game.readStateFile("Ada.pro");
    EXPECT_NE(profile.find("objective_house_door"), std::string::npos) << profile;
    EXPECT_NE(profile.find("inv_testkey,"), std::string::npos) << profile;
}

TEST(Shutdown, NoProfileIsWrittenWhileNoPlayerExists) {
    GameDriver game;
    game.start();
    game.director()->GoToScene("pirate", "", false);
    ASSERT_TRUE(game.runUntilScene("pirate"));
    game.quit();
    for (const auto& entry : std::filesystem::directory_iterator(game.statePath())) {
        if (entry.path().filename() == statefolder::Lock::kFileName) continue;
        EXPECT_EQ(entry.path().extension(), ".ini") << entry.path();
    }
}

TEST(Shutdown, LeavesNothingAllocated) {
    if (!testsupport::hasLeakChecker()) GTEST_SKIP() << "no leak checker in this build";
    {
        GameDriver game(withPlayer());
        game.start();
        game.director()->GoToScene("pirate", "", false);
        ASSERT_TRUE(game.runUntilScene("pirate"));
        game.runFor(500);
        game.quit();
    }
    // The graphics stack keeps a few blocks of its own (allocated from its generated code);
    // no leaked block may come from this program's code.
    EXPECT_EQ(testsupport::leaksOfThisProgram(), "");
}

}  // namespace
