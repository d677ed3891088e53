// Clicks shorter than a frame: the press and the release both arrive before the game reads the
// buttons (a quick click, or any click during a long frame such as the one that shows a new
// splash picture or starts the menu's preload). The game still sees the click once; a press
// made on an open window is no click for the scene once the window is gone.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "game/assets/EPointer.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/SceneObjectImage.h"
#include "game/shell/EGameWindows.h"
#include "game/shell/EOptionsWindow.h"
#include "tests/support/GameDriver.h"

namespace lost_click_test {

gamedriver::Options withPlayer() {
    gamedriver::Options options;
    options.players = {"Ada"};
    options.settings = "[settings]\nwindowed=1\nlastplayer=Ada\n";
    return options;
}

bool imageShown(gamedriver::GameDriver& game, const char* szName) {
    SceneObjectImage* lpImage = game.scene() ? game.scene()->GetImageObject(szName) : nullptr;
    return lpImage && lpImage->IsVisible();
}

EOptionsWindow* options() {
    EGameWindows* lpWindows = EGameWindows::getInstance();
    return lpWindows ? lpWindows->_lpOptions : nullptr;
}

bool optionsOpen() { return options() && options()->IsOpen(); }

// Press and release at that point, both before the next frame.
void quickClick(gamedriver::GameDriver& game, int x, int y) {
    game.press(x, y);
    game.release(x, y);
    game.frame();
}

void quickClickObject(gamedriver::GameDriver& game, const char* szObject) {
    SceneObjectImage* lpObject = game.scene()->GetImageObject(szObject);
    ASSERT_NE(lpObject, nullptr) << szObject;
    quickClick(game, static_cast<int>(lpObject->GetX() + static_cast<float>(lpObject->GetWidth()) / 2),
               static_cast<int>(lpObject->GetY() + static_cast<float>(lpObject->GetHeight()) / 2));
}

// The menu at rest: its fade-in over (while it runs the scene takes no input).
void runToMenu(gamedriver::GameDriver& game) {
    game.start();
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(game.runUntilScene("loading"));
    ASSERT_TRUE(game.runUntil(
        [&] { return game.sceneId() == "menu" && game.scene()->_nFadeState == SCENEFADE_NONE; }, 3000));
}

TEST(QuickClick, DuringEachSplashPictureGoesToTheLoadingScreen) {
    for (const char* szPicture : {"splash2", "splash3", "splash4"}) {
        gamedriver::GameDriver game(withPlayer());
        game.start();
        ASSERT_TRUE(game.runUntil([&] { return imageShown(game, szPicture); }, 2000)) << szPicture;
        quickClick(game, 512, 384);
        EXPECT_TRUE(game.runUntilScene("loading", 60)) << "a click during " << szPicture << " was dropped";
    }
}

TEST(QuickClick, OnOptionsOpensTheOptionsWindow) {
    gamedriver::GameDriver game(withPlayer());
    runToMenu(game);
    if (HasFatalFailure()) return;
    quickClickObject(game, "but_options");
    EXPECT_TRUE(game.runUntil([] { return optionsOpen(); }, 20));
    // Seen once: the frames after it see no further press.
    game.frame();
    EXPECT_FALSE(EPointer::isLeftClicked());
}

TEST(QuickClick, MadeWhileTheOptionsWindowIsOpenIsNoClickAfterIt) {
    gamedriver::GameDriver game(withPlayer());
    runToMenu(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.clickObject("but_options"));
    ASSERT_TRUE(game.runUntil([] { return optionsOpen() && options()->_lpWindow->getBlend() >= 1; }, 100));
    // Play lies beside the window: a press there while the window is open.
    quickClickObject(game, "but_play");
    ASSERT_TRUE(game.clickElement(options()->_lpOkButton));
    ASSERT_TRUE(game.runUntil([] { return !optionsOpen() && options()->_lpWindow->getBlend() <= 0; }, 100));
    game.runFor(500);
    EXPECT_EQ(game.sceneId(), "menu") << "the press on the open window played afterwards";
}

}  // namespace lost_click_test
