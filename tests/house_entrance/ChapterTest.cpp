// A new player's way from the car into the house, through the first ghost meeting and into
// the small rooms of the ground floor, with the tutorial accepted and declined: at every step
// the exact tutorial boxes shown, and at the end the story variables and the inventory.
#include <gtest/gtest.h>

#include "engine/media/KSound.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ENotebook.h"
#include "game/player/ETaskList.h"
#include "game/player/ETaskListRecords.h"
#include "game/assets/EMusicBank.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Box;

// kCar1 and kCar2 share one id and differ only in their numbers, so a step's check tells them
// apart by the numbers as well as the id. Each step compares whole vectors, so a box's id, its
// numbers and its place in the list must all match.
const Box kCar1{"HOUSE_OUT_TUTO_CAR", 776, 367, -45, 200};
const Box kCar2{"HOUSE_OUT_TUTO_CAR", 913, 504, -45, 200};
const Box kCarKey{"HOUSE_OUT_TUTO_CARKEY", 505, 300, -45, 200};
const Box kCarKeyOk{"HOUSE_OUT_TUTO_CARKEYOK", 346, 690, -90, 40};
const Box kUseCarKey{"HOUSE_OUT_TUTO_USECARKEY", 613, 353, -45, 200};
const Box kEnterHouse{"HOUSE_OUT_TUTO_ENTERHOUSE", 273, 204, 180, 200};
const Box kPorch{"PARVIS_DIALOG_TUTO1", 727, 435, -45, 330};
const Box kTaskList{"HOUSE_OUT_TUTO_TASK", 70, 740, -90, 200};

// The parameter is the player's answer to the tutorial question: true runs the chapter with the
// tutorial accepted, false with it declined.
class Chapter : public ::testing::TestWithParam<bool> {
protected:
    // Runs one step and checks the boxes it showed (none when the tutorial was declined).
    template <class Step>
    void step(const char* szName, std::vector<Box> expected, Step&& action) {
        // Drops the boxes recorded by earlier steps, so each step is checked only against what its
        // own action brought up.
        story.forgetBoxes();
        action();
        // An ASSERT inside the action only leaves the lambda. Returning here keeps a step that
        // already failed fatally from adding a box mismatch on top.
        if (::testing::Test::HasFatalFailure()) return;
        // With the tutorial declined, no step may show any box. This lets one list of expected
        // boxes serve both instantiations.
        if (!GetParam()) expected.clear();
        // Closes whatever the step left open so the next step starts with no box on screen. The
        // record is read only after this, so the comparison still sees the boxes that were shown.
        story.closeBoxes();
        EXPECT_EQ(story.boxes(), expected) << szName << ": shown " << storytest::describe(story.boxes());
    }
    // The hint page as the HUD's button opens it: each objective listed, followed by its
    // questions (their ids), then the page is closed again.
    std::vector<std::string> hintPage() {
        // The HUD's hint button. The same point is clicked twice: once to open the objectives page
        // and once to close it again.
        const int kHintX = 60, kHintY = 755;
        game.clickAt(kHintX, kHintY);
        // Gives the notebook time to open before its page is checked.
        game.runFor(1500);
        ENotebook* lpNotebook = game.director()->getNotebook();
        // A one-line marker instead of an empty list, so the caller's comparison reports that the
        // page never opened. On this path the page is not clicked closed.
        if (!lpNotebook->IsOpen(ENotebook::kPageObjectives)) return {"(not open)"};
        std::vector<std::string> lines;
        for (const auto& lpObjective : *lpNotebook->_lpTaskList->_lpObjectives) {
            lines.push_back(lpObjective->_line._szTextId);
            for (const auto& lpQuestion : lpObjective->_questions) lines.push_back(lpQuestion->_question._szTextId);
        }
        // Closes the page so the next clicks reach the scene and not the notebook.
        game.clickAt(kHintX, kHintY);
        game.runFor(1500);
        return lines;
    }
    void click(const std::string& object) { story.click(object); }
    void use(const std::string& item, const std::string& object) { story.use(item, object); }
    // The "(none)" default tells a variable that was never set apart from one announced as "0".
    // The two mean different things: never set is neither done nor pending.
    std::string value(const char* szKey) { return game.global(szKey, "(none)"); }

    // Declared before story, which takes the game in its constructor; members are initialised in
    // declaration order, so this order must be kept.
    gamedriver::GameDriver game{pulledSound()};

    storytest::Story story{game, {.bCloseTutorialBoxes = true}};

private:
    // Static so it can be called from the member initialiser above, before any member exists.
    static gamedriver::Options pulledSound() {
        gamedriver::Options options;
        options.bPullSound = true;
        return options;
    }
};

TEST_P(Chapter, FromTheCarIntoTheHouseAndTheFirstMeeting) {
    const bool bTutorial = GetParam();
    game.start();
    // Every later step assumes the game begins in house_out, so a wrong start scene ends the test
    // here.
    story.newGame(true);
    ASSERT_EQ(game.sceneId(), "house_out");
    // Both objective variables start at "0", i.e. announced but not done.
    EXPECT_EQ(value("__mode_adventure__"), "1");
    EXPECT_EQ(value("objective_house_getmap"), "0");
    EXPECT_EQ(value("question_house_getmap_how"), "0");

    // Whatever the answer, __reply_tutorial__ becomes "1"; only __tutorial__ follows the answer
    // itself.
    step("the answer", {kCar1}, [&] { story.answer(bTutorial); });
    EXPECT_EQ(value("__tutorial__"), bTutorial ? "1" : "0");
    EXPECT_EQ(value("__reply_tutorial__"), "1");

    // Without the map the house zone does not lead anywhere. The player stays outside, and in
    // tutorial mode the second car box is shown.
    step("the house before the map", {kCar2}, [&] { click("out_house_zone"); });
    EXPECT_EQ(game.sceneId(), "house_out");

    step("the car", {kCarKey}, [&] { click("out_car_zone"); });
    ASSERT_EQ(game.sceneId(), "house_out_car");
    EXPECT_EQ(value("task_house_opencarbox"), "0");

    // Taking the key brings up two boxes in this order: the confirmation first, then the hint to
    // use the key.
    step("the car key", {kCarKeyOk, kUseCarKey}, [&] { click("car_key"); });
    ASSERT_TRUE(game.hasItem("inv_house_carkey"));

    step("the glove box", {}, [&] {
        // If the glove box is already open, the key is not used a second time. The step then only
        // checks that nothing was shown.
        if (value("task_house_opencarbox") != "1") use("inv_house_carkey", "car_box_closed");
    });
    EXPECT_EQ(value("task_house_opencarbox"), "1");
    // Opening the glove box uses up the car key.
    EXPECT_FALSE(game.hasItem("inv_house_carkey"));

    step("the map", {}, [&] { click("car_box_map"); });
    EXPECT_EQ(game.sceneId(), "house_out_car") << "one of the two items is still in the box";
    step("the key", {kEnterHouse}, [&] { click("car_box_key"); });
    ASSERT_EQ(game.sceneId(), "house_out");
    // The way in played, its arrival code is forgotten.
    EXPECT_EQ(game.scene()->GetAdditionalName(), "");
    // Taking both items completes the map objective and announces the next one as "0".
    EXPECT_EQ(value("objective_house_getmap"), "1");
    EXPECT_EQ(value("__gotmap__"), "1");
    EXPECT_EQ(value("objective_house_enterhouse"), "0");

    step("the porch", {kPorch}, [&] { click("out_house_zone"); });
    ASSERT_EQ(game.sceneId(), "parvis");
    // Only the pending objective and its question are listed. The completed map objective no
    // longer appears.
    EXPECT_EQ(hintPage(), (std::vector<std::string>{"objective_house_enterhouse", "question_house_enterhouse_how"}));
    step("the locked door", {}, [&] { click("parvis_doorhandle"); });
    step("the key in the door", {}, [&] { use("inv_key", "parvis_doorhandle"); });
    EXPECT_EQ(value("task_house_openhouse"), "1");
    EXPECT_EQ(value("objective_house_enterhouse"), "1");
    step("the door with the envelope still there", {}, [&] { click("parvis_dooropen"); });
    EXPECT_EQ(game.sceneId(), "parvis");
    step("the envelope", {}, [&] { click("envelope_parvis"); });
    EXPECT_EQ(value("__envelope__"), "1");
    step("the dark hall", {}, [&] { click("parvis_dooropen"); });
    ASSERT_EQ(game.sceneId(), "hall");
    EXPECT_EQ(value("objective_house_hall_light"), "0");

    // In the dark, the hall's doors keep the player in the hall.
    step("a door in the dark", {}, [&] { click("corridor"); });
    EXPECT_EQ(game.sceneId(), "hall");
    // The pieces are clicked out of order (3, 1, 2); the repaired switch is made whatever the
    // order.
    step("the switch pieces", {}, [&] {
        for (const char* szPiece : {"hall_switchpieces[3]", "hall_switchpieces[1]", "hall_switchpieces[2]"})
            click(szPiece);
    });
    ASSERT_TRUE(game.hasItem("inv_switchrepaired"));
    step("the switch repaired", {}, [&] { use("inv_switchrepaired", "switchbroken"); });
    EXPECT_EQ(value("hallswitchrepaired"), "1");
    EXPECT_EQ(value("task_house_hall_repair_switch"), "1");
    EXPECT_EQ(value("task_house_hall_light"), "0");
    // The meeting plays out until the lit hall scene, house_hall, appears within the given limit.
    // If it does not, the ASSERT inside the lambda makes the step stop before its box check.
    step("the light and the first meeting", {}, [&] {
        click("switchrepaired");
        ASSERT_TRUE(game.runUntilScene("house_hall", 12000));
        story.settle();
    });
    ASSERT_EQ(game.sceneId(), "house_hall");
    // The end of the meeting played, its arrival code is forgotten.
    EXPECT_EQ(game.scene()->GetAdditionalName(), "");
    EXPECT_EQ(value("objective_house_hall_light"), "1");
    EXPECT_EQ(value("task_house_hall_light"), "1");
    // After the meeting, the ghost task stays "0" while its neighbouring tasks are "1", and the
    // Yumanco objective and its question are announced as "0".
    EXPECT_EQ(value("task_house_findfirstghost"), "0");
    EXPECT_EQ(value("task_house_hall_escape_nathan"), "1");
    EXPECT_EQ(value("task_gethexagramme"), "1");
    EXPECT_EQ(value("task_house_openliving"), "1");
    EXPECT_EQ(value("objective_house_contactyumanco"), "0");
    EXPECT_EQ(value("question_house_contactyumanco_where"), "0");

    step("the corridor", {}, [&] { click("corridor"); });
    ASSERT_EQ(game.sceneId(), "corridor");
    // Coming back from the corridor is the point where the tutorial shows the task list box.
    step("back in the hall", {kTaskList}, [&] { click("back"); });
    ASSERT_EQ(game.sceneId(), "house_hall");
    // Clicking each of these objects in the corridor takes or marks it. The results are checked in
    // the variable and inventory loops below.
    step("the corridor's things", {}, [&] {
        click("corridor");
        for (const char* szObject : {"house_corridor_drawer_closed", "house_zippo_empty", "house_cordon",
                                     "house_corridor_painting", "house_statuette_part_head2", "envelope_corridor"})
            click(szObject);
    });
    step("the kitchen", {}, [&] {
        click("kitchen");
        ASSERT_EQ(game.sceneId(), "kitchen");
        for (const char* szObject : {"kitchen_pan", "house_kitchen_knife", "basement_rag"}) click(szObject);
        click("back");
        ASSERT_EQ(game.sceneId(), "corridor");
    });
    step("the closet", {}, [&] {
        click("closet");
        ASSERT_EQ(game.sceneId(), "closet");
        for (const char* szObject : {"basement_bulb", "house_zippo_fluid"}) click(szObject);
    });

    // Of the switch pieces, only index [1] is checked. hall_tuto_guide reads "1" even with the
    // tutorial declined.
    for (const char* szKey : {"task_out_firstvisit", "task_out_map", "task_out_key", "car_box_map", "car_box_key", "car_key",
                              "task_parvis_firstvisit", "envelope_parvis", "hall_switchpieces[1]", "task_house_corridorvisit",
                              "task_house_corridordrawer", "task_house_fallpainting", "house_zippo_empty", "house_cordon",
                              "house_statuette_part_head2", "envelope_corridor", "kitchen_pan", "house_kitchen_knife",
                              "basement_rag", "basement_bulb", "house_zippo_fluid", "hall_tuto_guide"})
        EXPECT_EQ(value(szKey), "1") << szKey;
    // Two envelopes were taken, the porch one and the corridor one, so the counter reads "2".
    EXPECT_EQ(value("__envelope__"), "2");
    // The tap was never clicked, so its variable reads "0" rather than "(none)".
    EXPECT_EQ(value("kitchen_faucet"), "0");
    for (const char* szItem : {"inv_house_zippo_empty", "inv_house_cordon", "inv_house_statuette_part_head2", "inv_pan",
                               "inv_house_knife", "inv_house_basement_rag", "inv_house_basement_bulb",
                               "inv_house_zippo_fluid"})
        EXPECT_TRUE(game.hasItem(szItem)) << szItem;
    // These were used up or turned into other items along the way, so none of them may remain.
    for (const char* szItem : {"inv_house_carkey", "inv_key", "inv_switchrepaired", "inv_switchpieces", "inv_map"})
        EXPECT_FALSE(game.hasItem(szItem)) << szItem;

    // No room of the chapter holds a ghost: no murmur plays.
    EMusicBank* lpMusic = nullptr;
    // Every bank entry is visited. An entry whose stream was never opened has a null _lpStream,
    // which the check treats as not playing.
    for (bool bMore = g_MusicBankList.getFirst(lpMusic); bMore; bMore = g_MusicBankList.getNext(lpMusic))
        if (lpMusic->_szPath.find("ghost_longvoice_") != std::string::npos) {
            EXPECT_FALSE(lpMusic->_lpStream && lpMusic->_lpStream->isPlaying()) << lpMusic->_szPath;
        }
}

// Names the two runs Accepted and Declined after the tutorial answer.
INSTANTIATE_TEST_SUITE_P(Tutorial, Chapter, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Accepted" : "Declined"; });

}  // namespace
