// A pointer promises what a click on the spot under it does: over a spot whose click opens a
// puzzle, the puzzle pointer and the line that says so, not the pointing hand of a thing to
// work; the click then opens the puzzle. Over a closed door, the door pointer, and a click
// there, held or tapped, says that it is locked.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/KGameStrings.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/StoryDriver.h"

namespace pointer_promise_test {

void hover(gamedriver::GameDriver& game, const std::string& object) {
    SceneObjectImage* lpObject = game.scene()->GetImageObject(object);
    ASSERT_NE(lpObject, nullptr) << object;
    game.moveTo(int(lpObject->GetX()) + lpObject->GetWidth() / 2, int(lpObject->GetY()) + lpObject->GetHeight() / 2);
    game.frame(3);
}

// The living room's box: its closed lid is a jigsaw.
TEST(PointerPromise, APuzzleSpotShowsThePuzzlePointer) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("house_livingroom_box", storytest::endOfHouseFirstChapter());
    ASSERT_TRUE(story.shown("house_livingroom_boxtopclosed"));
    hover(game, "house_livingroom_boxtopclosed");
    EXPECT_EQ(game.director()->getPointerPicture(), ESceneDirector::POINTER_PUZZLE);
    const char* szPuzzle = lookUpString("MOUSEOVER_PUZZLE", nullptr);
    ASSERT_NE(szPuzzle, nullptr);
    EXPECT_EQ(std::string(game.scene()->_szInfoText), szPuzzle);
    story.click("house_livingroom_boxtopclosed");
    EXPECT_NE(game.director()->getMiniGameScene(), nullptr) << "the click opens no puzzle";
}

TEST(PointerPromise, AClosedDoorSaysItIsLockedToAHeldPressAndToATap) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("house_hall", {{"task_house_openliving", "1"}});
    ASSERT_TRUE(story.shown("diningroom"));
    hover(game, "diningroom");
    EXPECT_EQ(game.director()->getPointerPicture(), ESceneDirector::POINTER_DOOR);
    SceneObjectImage* lpDoor = game.scene()->GetImageObject("diningroom");
    const int x = int(lpDoor->GetX()) + lpDoor->GetWidth() / 2, y = int(lpDoor->GetY()) + lpDoor->GetHeight() / 2;
    for (const bool bTap : {false, true}) {
        SCOPED_TRACE(bTap ? "a tap" : "a held press");
        story.forget();
        game.press(x, y);
        if (!bTap) game.frame(6);
        game.release(x, y);
        game.frame();
        story.settle();
        EXPECT_EQ(story.timesHeard("GLOBAL_DOORCLOSED"), 1);
        EXPECT_EQ(game.sceneId(), "house_hall");
    }
}

}  // namespace pointer_promise_test
