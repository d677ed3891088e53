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
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "platform/window/TestHooks.h"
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

TEST(MenuRestart, TheMenuWaitsForTheTutorialQuestionAsEscapeDoes) {
    gamedriver::GameDriver game(storytest::longFrames());
    Story story(game);
    story.start("house_out", beforeTheTutorialQuestion());
    auto boxShown = [&] { return game.director()->isMessageBoxShown(); };
    auto menuButton = [&] { return game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU); };
    ASSERT_TRUE(boxShown()) << "the question is not asked";

    // While the question is up, neither the Menu button nor Escape leaves the place: the menu
    // would open under the question (or carry it over the menu).
    ASSERT_TRUE(game.clickElement(menuButton()));
    game.runFor(1000);
    EXPECT_EQ(game.sceneId(), "house_out") << "the Menu button left the question";
    EXPECT_TRUE(boxShown());
    game.pressKey(platform::window::testing::usage::kEscape, 3);
    game.runFor(1000);
    EXPECT_EQ(game.sceneId(), "house_out") << "Escape left the question";
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(story.value("__tutorial__"), "(none)");

    // A quit while it is up: the next start asks it again.
    story.restartAndResume();
    ASSERT_TRUE(game.runUntil(boxShown, 300)) << "the question is not asked again";
    story.answer(false);
    EXPECT_EQ(story.value("__tutorial__"), "0");
    EXPECT_EQ(story.value("__reply_tutorial__"), "1");

    // Answered, the Menu button works again, and the question is not asked a third time.
    ASSERT_TRUE(game.runUntil([&] { return game.director()->isIHMShown(); }, 300));
    ASSERT_TRUE(game.clickElement(menuButton()));
    ASSERT_TRUE(story.runUntilScene("menu"));
    game.runFor(500);
    EXPECT_FALSE(boxShown());
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(story.runUntilScene("house_out"));
    story.settle();
    game.runFor(1000);
    EXPECT_FALSE(boxShown());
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

// ---- Every chapter's saved points, Menu then Play and a restart -------------------------------

struct SavedPoint {
    const char* szName;
    const char* szScene;
    Values values;
    const char* szArrival;
    // A line of the place's arrival, heard once and never again.
    const char* szLine;
    // A puzzle clicked right after the Menu button, then opened after Play and won: the key its
    // win sets.
    const char* szPuzzle;
    const char* szWonKey;
};

void PrintTo(const SavedPoint& p, std::ostream* os) { *os << p.szName; }

Values withHallStart() { return beforeHallStart(); }

Values onTheWayIn() {
    return {{"__mode_adventure__", "1"}, {"__tutorial__", "0"},     {"__reply_tutorial__", "1"},
            {"task_out_firstvisit", "1"}, {"car_box_map", "1"},     {"car_box_key", "1"},
            {"car_key", "1"},             {"objective_house_getmap", "1"},
            {"__inventory__", storytest::inventory({"inv_house_carkey"}, "house")}};
}

Values lostInTheMaze() {
    return {{"task_egypt_firstvisit", "1"}, {"task_egypt_meetmummy", "1"}, {"task_egypt_openmaze", "1"},
            {"egypt_symbol_god04h", "1"},
            {"__inventory__", storytest::inventory({"inv_egypt_fig01", "inv_egypt_fig02"}, "egypt")}};
}

Values keyInItsSlot() {
    return {{"task_egypt_firstvisit", "1"}, {"task_egypt_getkey", "1"}, {"task_egypt_missingkey", "1"}};
}

const SavedPoint kSavedPoints[] = {
    {"HallAfterTheFirstMeeting", "house_hall", withHallStart(), "start", "HALL_NATHAN_STARTHERE", nullptr, nullptr},
    {"OutsideOnTheWayIn", "house_out", onTheWayIn(), "gotohouse", nullptr, nullptr, nullptr},
    {"BarPastOnePage", "house_hall", withSevenItems(), "", nullptr, nullptr, nullptr},
    {"TutorialQuestion", "house_out", beforeTheTutorialQuestion(), "", nullptr, nullptr, nullptr},
    {"IncaCubesAfterTheMenuButton", "inca_mainscreen", atTheIncaCubes(), "", nullptr, "inca_main_cubesclosed",
     "task_inca_opencube"},
    {"EgyptLostInTheMaze", "egypt_mazeentry", lostInTheMaze(), "lost", "EGYPT_NEFERES_LOST", nullptr, nullptr},
    {"EgyptKeyInItsSlot", "egypt_keyroom", keyInItsSlot(), "missingkeydone", "EGYPT_NEFERES_KEYAPPEAR", nullptr,
     nullptr},
};

// What the player finds at a saved point.
struct Place {
    std::string scene;
    std::set<std::string> shown;
    std::map<std::string, std::string> bank;
    std::multiset<std::string> items;
    bool bQuestion = false;
};

Place placeNow(Story& story) {
    gamedriver::GameDriver& game = story.game();
    return {game.sceneId(), story.shownObjects(), storytest::bank(), itemsOfTheWorld(game),
            game.director()->isMessageBoxShown()};
}

void expectSamePlace(Story& story, const Place& before, const char* szLine, const char* szWhen) {
    SCOPED_TRACE(szWhen);
    gamedriver::GameDriver& game = story.game();
    const Place now = placeNow(story);
    EXPECT_EQ(now.scene, before.scene);
    EXPECT_EQ(now.shown, before.shown);
    EXPECT_EQ(now.bank, before.bank);
    EXPECT_EQ(now.bQuestion, before.bQuestion);
    if (szLine) {
        EXPECT_FALSE(story.heard(szLine)) << "the arrival's line is heard again";
    }
    if (!now.bQuestion) expectEveryItemReachable(game, before.items, szWhen);
}

// The HUD's Menu button, then the menu's Play; settled back in the game.
void menuThenPlay(Story& story) {
    gamedriver::GameDriver& game = story.game();
    const std::string place = game.sceneId();
    const bool bBoxUp = game.director()->isMessageBoxShown();
    ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
    if (bBoxUp) {
        // A box waits for its answer: the Menu button, as Escape, leaves the place as it is.
        game.runFor(1000);
        ASSERT_EQ(game.sceneId(), place);
        ASSERT_TRUE(game.director()->isMessageBoxShown());
        return;
    }
    ASSERT_TRUE(story.runUntilScene("menu"));
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(story.runUntil([&] { return game.scene() && game.scene()->isGameScene(); }));
    story.settle();
    game.runUntil([&] { return game.director()->isIHMShown() || game.director()->isMessageBoxShown(); }, 300);
}

class MenuAndRestart : public ::testing::TestWithParam<SavedPoint> {};

TEST_P(MenuAndRestart, GiveBackThePlaceAsItWasLeft) {
    const SavedPoint& point = GetParam();
    gamedriver::GameDriver game(storytest::longFrames());
    Story story(game);
    story.start(point.szScene, point.values, point.szArrival);
    if (point.szLine) {
        ASSERT_EQ(story.timesHeard(point.szLine), 1);
    }

    if (point.szPuzzle) {
        ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
        // The player clicks the puzzle as long as it is on the screen.
        for (int i = 0; i < 40 && game.sceneId() != "menu"; i++)
            if (!game.clickObject(point.szPuzzle)) game.frame();
        ASSERT_TRUE(story.runUntilScene("menu"));
        ASSERT_FALSE(story.puzzleOpen()) << "the puzzle opened over the menu";
        ASSERT_TRUE(game.clickObject("but_play"));
        ASSERT_TRUE(story.runUntilScene(point.szScene));
        story.settle();
        story.click(point.szPuzzle);
        ASSERT_TRUE(story.puzzleOpen());
        story.winPuzzle();
        ASSERT_EQ(story.value(point.szWonKey), "1");
    }

    const Place before = placeNow(story);
    story.forget();
    menuThenPlay(story);
    expectSamePlace(story, before, point.szLine, "after Menu and Play");

    story.forget();
    story.restartAndResume();
    game.runUntil([&] { return game.director()->isIHMShown() || game.director()->isMessageBoxShown(); }, 300);
    expectSamePlace(story, before, point.szLine, "after a restart");
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, MenuAndRestart, ::testing::ValuesIn(kSavedPoints),
                         [](const ::testing::TestParamInfo<SavedPoint>& info) { return info.param.szName; });

}  // namespace menu_restart_test
