// The key room's slot: its pointer is the eye whenever a click there opens its close-up, also
// right after an item was tried on it and the player did not move away.
#include <gtest/gtest.h>

#include "game/director/ESceneDirector.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Values;

class EgyptKeySlot : public ::testing::Test {
protected:
    void SetUp() override {
        egypt.start("egypt_keyroom", {{"__mode_adventure__", "1"},
                                      {"task_egypt_getkey", "1"},
                                      {"__inventory__", storytest::inventory({"inv_egypt_key"}, "egypt")}});
        ASSERT_EQ(game.sceneId(), "egypt_keyroom");
        SceneObjectImage* lpSlot = game.scene()->GetImageObject(kSlot);
        ASSERT_NE(lpSlot, nullptr);
        x = static_cast<int>(lpSlot->GetX() + static_cast<float>(lpSlot->GetWidth()) / 2);
        y = static_cast<int>(lpSlot->GetY() + static_cast<float>(lpSlot->GetHeight()) / 2);
    }
    int pointer() { return game.director()->getPointerPicture(); }
    // A few frames with the pointer resting where it is.
    void rest() {
        game.moveTo(game.pointerX(), game.pointerY());
        game.frame(5);
    }

    static constexpr const char* kSlot = "egypt_missingkey_zone";
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt{game, storytest::kReadingPlayer};
    int x = 0, y = 0;
};

TEST_F(EgyptKeySlot, ThePointerOverTheSlotIsTheEye) {
    game.moveTo(x, y);
    game.frame(5);
    EXPECT_EQ(pointer(), ESceneDirector::POINTER_LOOK);
}

// The key tried on the slot from the room: the heroine asks for a closer look and the hand
// is empty again. The pointer has not left the slot, a click there opens the close-up: the
// eye says so, at once and after a small move within the slot.
TEST_F(EgyptKeySlot, AfterAnItemTriedOnTheSlotThePointerIsTheEyeAgain) {
    // The key taken from the bar, brought over the slot, a pause, the click; the pointer
    // stays where the click was.
    ASSERT_TRUE(game.clickInventoryItem("inv_egypt_key"));
    ASSERT_NE(game.director()->getHandItemName(), nullptr);
    game.moveTo(x - 4, y - 4);
    game.frame(5);
    game.clickAt(x, y);
    ASSERT_TRUE(game.runUntilIdle());
    EXPECT_TRUE(game.logHas("ItemUsed(inv_egypt_key,egypt_missingkey_zone);"));
    ASSERT_EQ(game.director()->getHandItemName(), nullptr);
    ASSERT_EQ(game.pointerX(), x);
    ASSERT_EQ(game.pointerY(), y);
    rest();
    EXPECT_EQ(pointer(), ESceneDirector::POINTER_LOOK);
    game.moveTo(x + 3, y + 2);
    game.frame(5);
    EXPECT_EQ(pointer(), ESceneDirector::POINTER_LOOK);
    game.clickAt(x + 3, y + 2);
    EXPECT_TRUE(egypt.runUntilScene("egypt_keyroom_zoom"));
}

}  // namespace
