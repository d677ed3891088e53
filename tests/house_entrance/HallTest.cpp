// The dark hall: its doors before the light, the switch, and a game left just after the
// first meeting started.
#include <gtest/gtest.h>

#include "game/player/EGlobalBank.h"
#include "game/player/ProfileFile.h"
#include "game/scene/EScene.h"
#include "game/scene/SceneObjectImage.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "engine/ui/KUIButton.h"
#include "game/sequencer/ETutoBox.h"
#include "game/sequencer/ETutoBoxArrow.h"
#include "tests/support/StoryDriver.h"

namespace {

// Through the front door, nothing done in the hall yet.
const std::vector<std::pair<std::string, std::string>> kAtTheDoor = {
    {"__mode_adventure__", "1"},         {"__tutorial__", "0"},       {"__reply_tutorial__", "1"},
    {"task_out_firstvisit", "1"},        {"objective_house_getmap", "1"}, {"objective_house_enterhouse", "1"},
    {"task_house_openhouse", "1"},       {"task_parvis_firstvisit", "1"}, {"__lastscene__", "hall"},
};

// Turns a written profile back into start values, with the resume scene replaced by scene. EXPECT
// rather than ASSERT means a failed read still returns a list holding only __lastscene__.
std::vector<std::pair<std::string, std::string>> savedGame(const std::string& profile, const std::string& scene) {
    profilefile::Contents contents;
    std::string reason;
    EXPECT_TRUE(profilefile::read(profile, contents, reason)) << reason;
    std::vector<std::pair<std::string, std::string>> values;
    for (const profilefile::Variable& v : contents.variables)
        if (v.key != "__lastscene__") values.push_back({v.key, v.value});
    values.push_back({"__lastscene__", scene});
    return values;
}

// Starts just inside the front door with the tutorial off, so the clicks meet no tutorial box.
TEST(Hall, DoorsStayShutInTheDarkAndTheSwitchIsRepairedOnce) {
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    ASSERT_TRUE(game.startFromProfile(kAtTheDoor));
    story.settle();
    EXPECT_EQ(game.global("objective_house_hall_light"), "0");
    // None of the four exits works before the light, including the parvis, the way the player came
    // in. Each click must leave the scene at hall.
    for (const char* szDoor : {"corridor", "livingroom", "diningroom", "parvis"}) {
        game.clearLog();
        story.click(szDoor);
        EXPECT_EQ(game.sceneId(), "hall") << szDoor;
    }
    // The pieces in any order; the switch only takes the repaired switch, and only once.
    for (const char* szPiece : {"hall_switchpieces[2]", "hall_switchpieces[3]"}) story.click(szPiece);
    EXPECT_FALSE(game.hasItem("inv_switchrepaired"));
    story.click("hall_switchpieces[1]");
    ASSERT_TRUE(game.hasItem("inv_switchrepaired"));
    story.use("inv_switchrepaired", "painting1");
    EXPECT_EQ(game.global("hallswitchrepaired", "0"), "0");
    story.use("inv_switchrepaired", "switchbroken");
    EXPECT_EQ(game.global("hallswitchrepaired"), "1");
    // A successful repair uses up the item, so a second repair cannot happen. The light task stays
    // "0" until the switch is clicked.
    EXPECT_FALSE(game.hasItem("inv_switchrepaired"));
    EXPECT_EQ(game.global("task_house_hall_light"), "0");
}

// Repairs the switch, saves by quitting, and restarts from that profile in the dark hall.
TEST(Hall, ARepairedSwitchLeftOffWaitsForItsClickAfterARestart) {
    std::string profile;
    {
        gamedriver::GameDriver game;
        storytest::Story story{game, {.bCloseTutorialBoxes = true}};
        ASSERT_TRUE(game.startFromProfile(kAtTheDoor));
        story.settle();
        for (const char* szPiece : {"hall_switchpieces[1]", "hall_switchpieces[2]", "hall_switchpieces[3]"})
            story.click(szPiece);
        story.use("inv_switchrepaired", "switchbroken");
        // Quitting writes the profile, which is then read back as text from the state files.
        game.quit();
        profile = game.readStateFile("Tester.pro");
    }
    gamedriver::GameDriver game;
    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    ASSERT_TRUE(game.startFromProfile(savedGame(profile, "hall")));
    story.settle();
    EXPECT_EQ(game.sceneId(), "hall") << "no meeting before the light is on";
    // After the restart the switch shows as repaired but not switched on, so the meeting still
    // waits for its click.
    const std::set<std::string> shown = story.shownObjects();
    EXPECT_TRUE(shown.count("switchrepaired"));
    EXPECT_FALSE(shown.count("switchrepaired_on"));
    EXPECT_EQ(game.global("objective_house_hall_light"), "0");
    story.click("switchrepaired");
    ASSERT_TRUE(game.runUntilScene("house_hall", 12000));
    EXPECT_EQ(game.global("objective_house_hall_light"), "1");
}

// Quits three seconds into the meeting, then restarts from that save.
TEST(Hall, AGameLeftJustAfterTheMeetingStartedPlaysItAgainAndWritesItsPagesOnce) {
    std::string profile;
    {
        gamedriver::GameDriver game;
        storytest::Story story{game, {.bCloseTutorialBoxes = true}};
        ASSERT_TRUE(game.startFromProfile(kAtTheDoor));
        story.settle();
        for (const char* szPiece : {"hall_switchpieces[1]", "hall_switchpieces[2]", "hall_switchpieces[3]"})
            story.click(szPiece);
        story.use("inv_switchrepaired", "switchbroken");
        // A direct click, then a fixed run that is shorter than the meeting, so the game is left
        // with the meeting still under way in the dark hall scene.
        ASSERT_TRUE(game.clickObject("switchrepaired"));
        game.runFor(3000);
        ASSERT_EQ(game.sceneId(), "hall");
        // The escape task is already written as "1" this early in the meeting, so the saved
        // profile holds it.
        EXPECT_EQ(game.global("task_house_hall_escape_nathan"), "1");
        game.quit();
        profile = game.readStateFile("Tester.pro");
    }
    const std::vector<std::pair<std::string, std::string>> saved = savedGame(profile, "hall");
    // The hall was the last place the game stored: the lit hall is no resume point.
    EXPECT_NE(profile.find("__lastscene__ hall "), std::string::npos) << profile;

    gamedriver::GameDriver game;

    storytest::Story story{game, {.bCloseTutorialBoxes = true}};
    ASSERT_TRUE(game.startFromProfile(saved));
    // The restart ends in the lit hall with the additional name "start", as after a first full
    // play of the meeting.
    ASSERT_TRUE(game.runUntilScene("house_hall", 12000)) << "the meeting plays again to its end";
    EXPECT_EQ(game.scene()->GetAdditionalName(), "start");
    story.settle();
    EXPECT_EQ(game.global("task_gethexagramme"), "1");
    EXPECT_EQ(game.global("objective_house_contactyumanco"), "0");
    // Snapshot of the diary; the round trip below must leave it exactly as it is.
    const std::string diary = game.global("__diary__");
    // Leaving and coming back replays nothing and writes no page.
    story.enter("corridor");
    story.enter("house_hall");
    EXPECT_EQ(game.global("__diary__"), diary);
    EXPECT_EQ(game.sceneId(), "house_hall");
}

// The hall's box on the notebook's button, after the first meeting: a press and its release
// within one frame on the button close it, as a held press does.
TEST(Hall, AQuickClickOnTheHintButtonClosesTheBoxThatPointsAtIt) {
    // Casual mode with the tutorial on: the state right after the meeting, which the hall's
    // tutorial box needs.
    const std::vector<std::pair<std::string, std::string>> kTheMeeting = {
        {"__mode_casual__", "1"},       {"__tutorial__", "1"},           {"__reply_tutorial__", "1"},
        {"task_out_firstvisit", "1"},   {"task_house_hall_light", "1"}, {"task_house_hall_escape_nathan", "1"}};
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("house_hall", kTheMeeting, "start");
    ASSERT_TRUE(story.menuButtonBackToTheTutorial("house_hall"));
    // The point the shown box's arrow aims at, which is the button the box points to.
    const ETutoBoxArrow* lpArrow = ETutoBox::Shown()->_lpArrow.get();
    ASSERT_NE(lpArrow, nullptr);
    const int x = static_cast<int>(lpArrow->_fTargetX), y = static_cast<int>(lpArrow->_fTargetY);
    // The press and the release both happen before the next frame, so the box sees them within a
    // single frame.
    game.press(x, y);
    game.release(x, y);
    game.frame();
    game.runFor(1000);
    EXPECT_EQ(ETutoBox::Shown(), nullptr) << "the box did not see the press";
}

// The closed dining door, no exit, has a line under the pointer all the same.
TEST(Hall, TheClosedDiningDoorSaysUnderThePointerThatItIsLocked) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    // The end of the first chapter, where the dining door is shown but closed.
    story.start("house_hall", storytest::endOfHouseFirstChapter());
    ASSERT_TRUE(story.shown("diningroom"));
    SceneObjectImage* lpDoor = game.scene()->GetImageObject("diningroom");
    // Moves the pointer to the centre of the door image, computed from its position and size.
    game.moveTo(static_cast<int>(lpDoor->GetX()) + lpDoor->GetWidth() / 2,
                static_cast<int>(lpDoor->GetY()) + lpDoor->GetHeight() / 2);
    // Lets a few frames pass so the scene can update its info text for the new pointer position.
    game.frame(3);
    EXPECT_STREQ(game.scene()->_szInfoText, "It is locked.");
}

}  // namespace
