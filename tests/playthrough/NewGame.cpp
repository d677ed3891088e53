// The new game as a player starts it on a machine with no player yet: the splash, the loading
// screen and its new-player window, the menu, the mode, the dream and the title, up to the
// first scene of the story with its tutorial question open.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KPlatform.h"
#include "engine/media/KVideo.h"
#include "engine/render/KWindow.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/Scene_Video_Player.h"
#include "game/shell/EGameWindows.h"
#include "platform/window/TestHooks.h"
#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

namespace {

namespace pw = platform::window;

// Typing needs frames of a player's rate: each character is one text event and one frame.
constexpr double kShortFrameMs = 1000.0 / 60.0;

void typeName(gamedriver::GameDriver& game, const std::string& name) {
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    ASSERT_NE(lpWindow, nullptr);
    const auto handle = static_cast<pw::Handle>(reinterpret_cast<uintptr_t>(lpWindow->getWindowHandle()));
    for (char c : name) {
        pw::testing::injectText(handle, std::string(1, c));
        game.runFor(kShortFrameMs, kShortFrameMs);
    }
}

// The dream can be closed by a click once its close line shows (8 s into the video).
void watchDreamAndClose(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    auto* lpPlayer = dynamic_cast<Scene_Video_Player*>(game.scene());
    ASSERT_NE(lpPlayer, nullptr);
    ASSERT_TRUE(story.runUntil([&] { return lpPlayer->getVideo()->getTime() >= 8.5; }, 400))
        << "the dream's video does not advance";
    game.clickAt(512, 384);
}

}  // namespace

void playNewGame(storytest::Story& story, bool bAdventure) {
    gamedriver::GameDriver& game = story.game();

    chapter(story, "Front end: the splash and the new player");
    ASSERT_EQ(game.sceneId(), "title_splashscreen");
    game.frame(5);
    game.clickAt(512, 384);
    ASSERT_TRUE(story.runUntilScene("loading"));
    ASSERT_TRUE(story.runUntil([] { return SCENEDIRECTOR->requests().isFirstPlayerNeeded(); }, 3000))
        << "no new-player window on an empty state folder";
    game.runFor(2 * kShortFrameMs, kShortFrameMs);
    typeName(game, "Ada");
    ASSERT_TRUE(game.clickElement(EGameWindows::getInstance()->_lpNewPlayer->_lpOkButton));
    ASSERT_TRUE(story.runUntilScene("menu", 3000));
    ASSERT_NE(g_lpCurrentPlayer, nullptr);
    EXPECT_STREQ(g_lpCurrentPlayer->_szName, "Ada");
    EXPECT_EQ(g_nPlayerCount, 1);

    chapter(story, "Front end: the mode, the dream and the title");
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(story.runUntilScene("mode"));
    ASSERT_TRUE(game.clickObject(bAdventure ? "but_mode_2" : "but_mode_1"));
    game.runFor(400);
    ASSERT_TRUE(game.clickObject("but_continue"));
    ASSERT_TRUE(story.runUntilScene("video_player"));
    EXPECT_EQ(story.additional(), "dream");
    watchDreamAndClose(story);
    ASSERT_TRUE(story.runUntilScene("title", 2000));
    ASSERT_TRUE(story.runUntilScene("house_out", 2000));
    story.settle();
    ASSERT_EQ(game.sceneId(), "house_out");
    EXPECT_TRUE(game.director()->isMessageBoxShown()) << "the tutorial question is not open";
    EXPECT_EQ(story.value(bAdventure ? "__mode_adventure__" : "__mode_casual__"), "1");
    EXPECT_EQ(story.value("__storyline_intro_video__"), "1");
    EXPECT_EQ(story.value("objective_house_getmap"), "0");
}

}  // namespace playthrough
