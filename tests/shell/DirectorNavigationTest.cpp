// Scene changes, close-ups and the mini-game host, through the test driver.
#include <gtest/gtest.h>

#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameDriver.h"
#include "tests/support/LoaderTestSupport.h"

namespace {

using gamedriver::GameDriver;

// Each test starts in room1, the scene from the extra file, with the log cleared after arriving,
// so checks on the log count only what the test itself causes.
class DirectorNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        // The scene file's universe "house" is the one the mini-game test later expects its host
        // to report.
        options.extraFiles = {{"room1.scn", "object:scene|universe:house|\n"}};
        game_ = std::make_unique<GameDriver>(options);
        game_->start();
        director_ = game_->director();
        director_->GoToScene("room1", "", false);
        // A fatal assertion in SetUp skips the test body, so no test runs unless room1 was
        // reached.
        ASSERT_TRUE(game_->runUntilScene("room1"));
        game_->clearLog();
    }
    std::unique_ptr<GameDriver> game_;
    ESceneDirector* director_ = nullptr;
};

// A jump to the scene already shown keeps the same EScene object and only replaces its additional
// name: no fade starts and the director is not left changing scenes.
TEST_F(DirectorNavigation, TheSameSceneOnlyTakesTheNewAdditionalName) {
    EScene* lpScene = game_->scene();
    director_->GoToScene("room1", "backfrombeyond", false);
    EXPECT_EQ(game_->scene(), lpScene);
    EXPECT_EQ(lpScene->GetAdditionalName(), "backfrombeyond");
    EXPECT_FALSE(director_->isChangingScene());
    EXPECT_EQ(lpScene->_nFadeState, SCENEFADE_NONE);
}

// Both requests come before any frame runs, so the second arrives while the fade-out to pirate has
// started and is dropped. 300 ms later the scene is still pirate, with room1 as the previous name.
TEST_F(DirectorNavigation, DuringAFadeOutTheFirstTargetWins) {
    director_->GoToScene("pirate", "", false);
    director_->GoToScene("menu", "", false);
    ASSERT_TRUE(game_->runUntilScene("pirate"));
    game_->runFor(300);
    EXPECT_EQ(game_->sceneId(), "pirate");
    EXPECT_EQ(std::string(director_->names().previous()), "room1");
    // A game scene is stored as the scene to resume.
    EXPECT_EQ(game_->global("__lastscene__"), "pirate");
}

// A place that meets its damaged file while the player leaves it (or after) asks nothing: the
// player is on the way elsewhere, and a box offering only "Quit" would end the game for it.
TEST_F(DirectorNavigation, ADamagedFileNotedWhileTheSceneIsLeftIsNotTold) {
    director_->GoToScene("pirate", "", false);
    // No frame has run since the request, so the damage is noted on room1 while it fades out; the
    // unreadable-scene note comes after arrival. Each is logged once as room1 being left, which
    // gives the count of 2, and neither opens a box.
    game_->scene()->NoteMissingObject("Test", "ghost");
    ASSERT_TRUE(game_->runUntilScene("pirate"));
    director_->NoteUnreadableScene("room1", "room1.scn");
    game_->runFor(200);
    EXPECT_TRUE(game_->running());
    EXPECT_EQ(game_->sceneId(), "pirate");
    EXPECT_EQ(scenetest::countLog("ESceneDirector: the scene room1 that could not be loaded is being left"), 2);
    EXPECT_EQ(scenetest::countBoxes(), 0);
}

// The close-up is drawn over room1 with the scene visible behind it and a blended fade. It is
// created at once, so getVignette is checked before any frame runs.
TEST_F(DirectorNavigation, ACloseUpOpensOverTheSceneAndAClickBesideItClosesIt) {
    director_->GoToVignette("vignette_spirit", "");
    EScene* lpVignette = director_->getVignette();
    ASSERT_NE(lpVignette, nullptr);
    EXPECT_TRUE(lpVignette->_bBlendFade);
    EXPECT_TRUE(lpVignette->_bShowSceneBehind);
    game_->runFor(300);
    // Nothing of the close-up under the pointer: the base check closes it.
    game_->clickAt(500, 300);
    // The click only starts the closing; the close-up is freed during the following frames.
    EXPECT_TRUE(director_->isClosingVignette());
    game_->runFor(200);
    EXPECT_EQ(director_->getVignette(), nullptr);
    EXPECT_EQ(game_->sceneId(), "room1");
    // With no close-up left, a further close does nothing but log.
    director_->CloseVignette();
    EXPECT_TRUE(game_->logHas("Close vignette not existing"));
}

// The host scene is named "minijeu", and the game's own name becomes its additional name. The
// mini-game music starts and the fade-in begins immediately, and after 300 ms the interface is
// hidden.
TEST_F(DirectorNavigation, TheMiniGameHostOpensWithItsMusicAndClosesBackToTheScene) {
    director_->GoToMiniGame("bonsai", EMiniJeuFactory::Build(6), "minijeu");
    auto* lpHost = dynamic_cast<SceneMiniJeu*>(director_->getMiniGameScene());
    ASSERT_NE(lpHost, nullptr);
    EXPECT_EQ(lpHost->GetName(), "minijeu");
    EXPECT_EQ(lpHost->GetAdditionalName(), "bonsai");
    EXPECT_EQ(lpHost->GetUniverse(), "house");
    EXPECT_EQ(director_->getMusic(), 12);  // "music_mg_house"
    EXPECT_EQ(lpHost->_nFadeState, SCENEFADE_IN);
    game_->runFor(300);
    EXPECT_FALSE(director_->isIHMShown());

    // The log is cleared here so the closing line checked below can only come from this close.
    game_->clearLog();
    director_->CloseMiniGame();
    // The music switches back as soon as the close is requested, while the host is freed later by
    // the director's Logic.
    EXPECT_EQ(director_->getMusic(), 3);  // back to "music_house"
    game_->runFor(200);
    EXPECT_EQ(director_->getMiniGameScene(), nullptr);
    EXPECT_TRUE(game_->logHas("ESceneDirector::Logic() -> Closing minigame"));
    EXPECT_EQ(EMiniJeuBase::Current(), nullptr);  // the game went with its host
    // A second close with no host open must be harmless.
    director_->CloseMiniGame();  // none open: nothing happens
}

// Unlike the bonsai game, which gets the universe's mini-game music, this host plays music 4.
TEST_F(DirectorNavigation, ThePoltergeistHostPlaysItsOwnMusic) {
    director_->GoToMiniGame("poltergeist", EMiniJeuFactory::Build(37), "poltergeist");
    auto* lpHost = dynamic_cast<SceneMiniJeu*>(director_->getMiniGameScene());
    ASSERT_NE(lpHost, nullptr);
    EXPECT_TRUE(lpHost->GetGame()->IsSkipBarOnly());
    EXPECT_EQ(director_->getMusic(), 4);
}

// The quake keeps shaking through 1000 ms of frames until it is asked to stop, and the stop takes
// effect within one frame.
TEST_F(DirectorNavigation, AnEarthquakeShakesTheViewAndStopsOnRequest) {
    director_->EarthQuake(true, nullptr);
    ASSERT_TRUE(director_->isShaking());
    game_->runFor(1000);
    EXPECT_TRUE(director_->isShaking());
    director_->EarthQuake(false, nullptr);
    game_->frame();
    EXPECT_FALSE(director_->isShaking());
}

}  // namespace
