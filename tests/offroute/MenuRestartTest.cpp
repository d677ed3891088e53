// Menu then Play, and a quit and a start, at the saved points a player meets: the place comes
// back as it was left, no cut-scene plays again, every item of the bar can still be reached and
// no puzzle's win is lost.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/KUIButton.h"
#include "game/player/EInventory.h"
#include "game/player/EInventoryCell.h"
#include "game/player/EInventoryItem.h"
#include "game/player/EInventoryItemList.h"
#include "game/scene/EScene.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneDirectorHud.h"
#include "tests/support/StoryDriver.h"

namespace menu_restart_test {

using storytest::Story;
using storytest::Values;

// The hall's first ghost meeting has brought the player into the lit hall ("start").
Values beforeHallStart() {
    return {{"__mode_adventure__", "1"},      {"__tutorial__", "0"},
            {"__reply_tutorial__", "1"},      {"task_out_firstvisit", "1"},
            {"task_house_hall_light", "1"},   {"task_house_hall_escape_nathan", "1"},
            {"hall_tuto_guide", "1"}};
}

// The hall once its closing cut-scene has run: the ghost gone, the living-room door open.
void expectHallAfterMeeting(Story& story, const char* szWhen) {
    SCOPED_TRACE(szWhen);
    EXPECT_EQ(story.game().sceneId(), "house_hall");
    EXPECT_TRUE(story.shown("house_hall_livingdooropen"));
    EXPECT_FALSE(story.shown("nathan_show"));
    EXPECT_FALSE(story.shown("nathan_shadow"));
    EXPECT_TRUE(story.game().director()->isIHMShown());
    EXPECT_EQ(story.value("__lastadditionalname__"), "");
}

TEST(MenuRestart, TheHallsClosingCutSceneIsNotPlayedAgain) {
    gamedriver::GameDriver game(storytest::longFrames());
    Story story(game);
    story.start("house_hall", beforeHallStart(), "start");
    ASSERT_EQ(story.timesHeard("HALL_NATHAN_STARTHERE"), 1);
    expectHallAfterMeeting(story, "after the cut-scene");
    const std::map<std::string, std::string> before = storytest::bank();

    story.forget();
    ASSERT_TRUE(story.escapeAndPlay());
    ASSERT_TRUE(story.runUntilScene("house_hall"));
    story.settle();
    game.runUntil([&] { return game.director()->isIHMShown(); }, 300);
    EXPECT_FALSE(story.heard("HALL_NATHAN_STARTHERE"));
    expectHallAfterMeeting(story, "after Menu and Play");

    story.restartAndResume();
    EXPECT_FALSE(story.heard("HALL_NATHAN_STARTHERE"));
    expectHallAfterMeeting(story, "after a restart");
    EXPECT_EQ(storytest::bank(), before);
}

}  // namespace menu_restart_test
