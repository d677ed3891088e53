// The extras menu on the running game: the thumbnails read the won flags, a won one
// replays its game over the menu, and the menu music comes back when the game closes.
#include <gtest/gtest.h>

#include "game/minigames/BoxGameShot.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/SceneMiniJeu.h"
#include "game/minigames/SceneMinigames.h"
#include "game/player/EGlobalBank.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/GameDriver.h"

namespace {

// Each test starts a windowed game for the one player Ada, sets the won flags of games 6, 14 and
// 12, enters the extras menu and keeps it in menu_.
class ExtrasMenu : public ::testing::Test {
protected:
    void SetUp() override {
        gamedriver::Options options;
        options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
        options.players = {"Ada"};
        game_ = std::make_unique<gamedriver::GameDriver>(options);
        game_->start();
        EGlobalBank::setValue("minijeu_tuto_help", "1");
        // Only 1 counts as won: a game needing more wins has a negative flag.
        EGlobalBank::setValue("mg_gameresolved_6", "1");
        // Game 14 with "0" and game 12 with "-1" give the two flags that are not won, so the
        // not-won test covers both.
        EGlobalBank::setValue("mg_gameresolved_14", "0");
        EGlobalBank::setValue("mg_gameresolved_12", "-1");
        game_->director()->GoToScene("minigames", "", false);
        ASSERT_TRUE(game_->runUntilScene("minigames"));
        // The cast gives null if the current scene is not the extras menu, and the assert then
        // ends the setup.
        menu_ = dynamic_cast<SceneMinigames*>(game_->scene());
        ASSERT_NE(menu_, nullptr);
    }
    // The grid holds five rows of five thumbnails, with game n at row (n - 1) / 5 and column (n -
    // 1) % 5; for example, n = 14 gives row 2, column 3.
    BoxGameShot* shot(int n) {
        return static_cast<BoxGameShot*>(menu_->_lpGrid->_lpChildren[(n - 1) / 5]->_lpChildren[(n - 1) % 5]);
    }
    void clickShot(int n) {
        // Clicks the middle of the thumbnail, worked out from its position and size.
        BoxGameShot* b = shot(n);
        game_->clickAt(int(b->_fX + b->_fWidth / 2), int(b->_fY + b->_fHeight / 2));
    }
    std::unique_ptr<gamedriver::GameDriver> game_;
    SceneMinigames* menu_ = nullptr;
};

TEST_F(ExtrasMenu, ListsTheWonGamesInAFiveByFiveGrid) {
    ASSERT_EQ(menu_->_lpGrid->_lpChildren.size(), 5u);
    for (int n = 1; n <= 25; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(shot(n)->_nGameNumber, n);
        // Only game 6 has the flag "1", so it is the only thumbnail marked won.
        EXPECT_EQ(shot(n)->_bWon, n == 6);
        EXPECT_NE(shot(n)->_lpScreenshot, nullptr);
    }
    // Centred on (512, 419), inside the screen.
    EBox& grid = *menu_->_lpGrid;
    EXPECT_NEAR(grid._fX + grid._fWidth / 2, 512, 1);
    EXPECT_NEAR(grid._fY + grid._fHeight / 2, 419, 1);
    EXPECT_GE(grid._fX, 0);
    EXPECT_LE(grid._fY + grid._fHeight, 768);
    EXPECT_FALSE(menu_->isGameScene());
}

TEST_F(ExtrasMenu, AThumbnailNotWonDoesNothing) {
    game_->runFor(300);
    clickShot(14);
    clickShot(12);
    // A few more frames run so that a mini-game opened late by either click would still be seen.
    game_->frame(5);
    EXPECT_EQ(game_->director()->getMiniGameScene(), nullptr);
}

TEST_F(ExtrasMenu, AWonThumbnailReplaysItsGameAndTheMenuMusicReturns) {
    game_->runFor(300);
    ESceneDirector* lpDirector = game_->director();
    clickShot(6);
    // The mini-game's host is expected to be set right after the click, before any further frame
    // runs.
    auto* lpHost = dynamic_cast<SceneMiniJeu*>(lpDirector->getMiniGameScene());
    ASSERT_NE(lpHost, nullptr);
    EXPECT_EQ(lpHost->GetName(), "minijeu");
    EXPECT_EQ(lpHost->GetAdditionalName(), "EMinijeuBonzai");
    EXPECT_FALSE(lpHost->GetGame()->FailEnds());
    EXPECT_EQ(menu_->_lpLastGame, lpHost->GetGame());
    EXPECT_EQ(lpDirector->getMusic(), 12);  // "music_mg_house"
    game_->runFor(300);
    SceneObjectImage* lpCancel = lpHost->GetImageObject("cancelzone");
    ASSERT_NE(lpCancel, nullptr);
    game_->clickAt(int(lpCancel->GetX()) + lpCancel->GetWidth() / 2, int(lpCancel->GetY()) + lpCancel->GetHeight() / 2);
    // Closing through the cancel zone clears the host, and then the menu's music and scene come
    // back.
    EXPECT_TRUE(game_->runUntil([&] { return lpDirector->getMiniGameScene() == nullptr; }, 60));
    EXPECT_EQ(lpDirector->getMusic(), 2);  // "music_menu"
    EXPECT_EQ(game_->sceneId(), "minigames");
}

}  // namespace
