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

// The items of the current world in the list, and those the player reaches in the bar: every
// page from the first, through the arrows as they are shown.
std::multiset<std::string> itemsOfTheWorld(gamedriver::GameDriver& game) {
    std::multiset<std::string> items;
    EInventory* lpBar = game.director()->getInventory();
    for (const EInventoryItem* p = g_InventoryItemList._lpFirst; p; p = p->_lpNext)
        if (p->_szUniverseName == lpBar->_szUniverseName) items.insert(p->_szItemName);
    return items;
}

std::multiset<std::string> itemsReached(gamedriver::GameDriver& game) {
    ESceneDirectorHud* lpHud = game.director()->getHud();
    EInventory* lpBar = game.director()->getInventory();
    KUIButton* lpLeft = lpHud->getButton(ESceneDirectorHud::BUTTON_LEFT);
    KUIButton* lpRight = lpHud->getButton(ESceneDirectorHud::BUTTON_RIGHT);
    for (int i = 0; i < 64 && lpHud->isVisible(ESceneDirectorHud::BUTTON_LEFT); i++) {
        if (!game.clickElement(lpLeft)) break;
        game.frame(2);
    }
    std::multiset<std::string> reached;
    std::set<const EInventoryItem*> seen;
    for (int nPage = 0; nPage < 64; nPage++) {
        for (EInventoryCell* lpCell : lpBar->_lpCells)
            if (lpCell->_lpItem && seen.insert(lpCell->_lpItem).second) reached.insert(lpCell->_lpItem->_szItemName);
        if (!lpHud->isVisible(ESceneDirectorHud::BUTTON_RIGHT) || !game.clickElement(lpRight)) break;
        game.frame(2);
    }
    return reached;
}

void expectEveryItemReachable(gamedriver::GameDriver& game, const std::multiset<std::string>& expected,
                              const char* szWhen) {
    SCOPED_TRACE(szWhen);
    ASSERT_TRUE(game.director()->isIHMShown());
    EXPECT_EQ(itemsOfTheWorld(game), expected);
    EXPECT_EQ(itemsReached(game), expected);
}

const std::vector<std::string> kSevenItems = {"inv_house_zippo_empty",  "inv_house_cordon",
                                              "inv_house_statuette_part_head2", "inv_house_knife",
                                              "inv_house_zippo_fluid", "inv_livingroom_book",
                                              "inv_statuette_eye"};

Values withSevenItems() {
    Values values = storytest::endOfHouseFirstChapter();
    for (auto& [key, value] : values)
        if (key == "__inventory__") value = storytest::inventory(kSevenItems, "house");
    return values;
}

TEST(MenuRestart, AnItemPastTheFirstPageOfTheBarIsReachedAfterARestart) {
    gamedriver::GameDriver game(storytest::longFrames());
    Story story(game);
    story.start("house_hall", withSevenItems());
    const std::multiset<std::string> expected(kSevenItems.begin(), kSevenItems.end());
    expectEveryItemReachable(game, expected, "at the start");

    story.restartAndResume();
    expectEveryItemReachable(game, expected, "after a restart");

    ASSERT_TRUE(story.escapeAndPlay());
    ASSERT_TRUE(story.runUntilScene("house_hall"));
    story.settle();
    game.runUntil([&] { return game.director()->isIHMShown(); }, 300);
    expectEveryItemReachable(game, expected, "after Menu and Play");
}

// A new player outside the car, the tutorial's question not answered yet.
Values beforeTheTutorialQuestion() { return {{"__mode_casual__", "1"}}; }

TEST(MenuRestart, TheTutorialQuestionStaysWithTheGameWhenTheMenuOpens) {
    gamedriver::GameDriver game(storytest::longFrames());
    Story story(game);
    story.start("house_out", beforeTheTutorialQuestion());
    ESceneDirector* lpDirector = game.director();
    ASSERT_TRUE(lpDirector->isMessageBoxShown()) << "the question is not asked";

    ASSERT_TRUE(game.clickElement(lpDirector->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
    ASSERT_TRUE(story.runUntilScene("menu"));
    game.runFor(1000);
    // The question went with the place: nothing to answer over the menu, no objective told.
    EXPECT_FALSE(lpDirector->isMessageBoxShown());
    EXPECT_EQ(lpDirector->getHud()->getYesNoBlend(), 0.0f);
    EXPECT_FALSE(game.clickElement(lpDirector->getHud()->getButton(ESceneDirectorHud::BUTTON_NO)));
    EXPECT_EQ(story.value("__tutorial__"), "(none)");

    // Back in the game the question is asked again, and answered there.
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(story.runUntilScene("house_out"));
    story.settle();
    ASSERT_TRUE(lpDirector->isMessageBoxShown()) << "the question is not asked again";
    story.answer(false);
    EXPECT_EQ(story.value("__tutorial__"), "0");
    EXPECT_EQ(story.value("__reply_tutorial__"), "1");

    // Answered, it is not asked a third time.
    story.restartAndResume();
    EXPECT_FALSE(lpDirector->isMessageBoxShown());
}

// The Inca world's first place, its cube box still shut.
Values atTheIncaCubes() {
    return {{"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")}, {"inca_zezezutalkintro", "1"}};
}

TEST(MenuRestart, AClickRightAfterTheMenuButtonStartsNoPuzzle) {
    gamedriver::GameDriver game(storytest::longFrames());
    Story story(game);
    story.start("inca_mainscreen", atTheIncaCubes());
    ESceneDirector* lpDirector = game.director();
    ASSERT_TRUE(story.shown("inca_main_cubesclosed"));

    // The menu button, then the cube box as fast as the player can click, until the menu is on.
    ASSERT_TRUE(game.clickElement(lpDirector->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
    for (int i = 0; i < 40 && game.sceneId() != "menu"; i++) game.clickAt(118, 581);
    ASSERT_TRUE(story.runUntilScene("menu"));
    EXPECT_FALSE(lpDirector->isMiniGameOpen());

    // The menu works: Play goes back, and the puzzle won there opens the box.
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(story.runUntilScene("inca_mainscreen"));
    story.settle();
    story.click("inca_main_cubesclosed");
    ASSERT_TRUE(story.puzzleOpen());
    story.winPuzzle();
    EXPECT_EQ(story.value("mg_gameresolved_14"), "1");
    EXPECT_EQ(story.value("task_inca_opencube"), "1");
    EXPECT_FALSE(story.shown("inca_main_cubesclosed"));
}

}  // namespace menu_restart_test
