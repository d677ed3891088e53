// The house from the first scene to the Inca world: the car and its glove box, the porch and
// its envelope piece, the dark hall and the first meeting, the small rooms of the ground
// floor, then the living room's ghost, its pages, box, piano and statuette, the four powers
// and the departure.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/KUIButton.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "tests/playthrough/FrameShot.h"
#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

namespace {

// A player of this play-through declines the tutorial when the first scene asks.
void declineTutorial(storytest::Story& story) {
    ESceneDirector* lpDirector = story.game().director();
    // With no message box up, the tutorial question is not pending, so nothing is clicked and
    // __tutorial__ is not checked.
    if (!lpDirector->isMessageBoxShown()) return;
    // The game runs on for 400 on each side of the No click before the story settles.
    story.game().runFor(400);
    ASSERT_TRUE(story.game().clickElement(lpDirector->getHud()->getButton(ESceneDirectorHud::BUTTON_NO)));
    story.game().runFor(400);
    story.settle();
    EXPECT_EQ(story.value("__tutorial__"), "0");
}

// Needs the game in house_out and ends in hall, after the car key opens the glove box and the
// house key from it opens the front door.
void carAndPorch(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    chapter(story, "House: the car, the map and the key");
    ASSERT_EQ(game.sceneId(), "house_out");
    declineTutorial(story);
    // A look around first: the door wants the map, the dog, the zeppelins.
    story.forget();
    // The three clicks must leave the player outside, and the door's refusal and the dog's first
    // line are looked for among the lines heard since forget.
    clickAll(story, {"out_house_zone", "house_out_isaac_quiet", "out_house_zeps"});
    ASSERT_EQ(game.sceneId(), "house_out");
    EXPECT_TRUE(story.heard("HOUSE_OUT_ZEZEZU_NEEDMAP"));
    EXPECT_TRUE(story.heard("HOUSE_OUT_ZEZEZU_ISAAC1"));
    story.click("out_car_zone");
    ASSERT_EQ(game.sceneId(), "house_out_car");
    clickAll(story, {"horn", "car_key"});
    // The car key taken in the car opens the glove box, which holds the map and the house key.
    story.use("inv_house_carkey", "car_box_closed");
    story.click("car_box_map");
    story.click("car_box_key");
    ASSERT_EQ(game.sceneId(), "house_out");
    EXPECT_EQ(story.additional(), "");  // "gotohouse" played, then forgotten
    // objective_house_enterhouse stays "0" here: the map is taken but the door is still shut.
    expectValues(story, {{"task_house_opencarbox", "1"}, {"objective_house_getmap", "1"}, {"__gotmap__", "1"},
                         {"objective_house_enterhouse", "0"}});
    expectItems(story, {"inv_key"});
    saveFrame(story, "pt1-house-out");
    story.forget();
    story.click("house_out_isaac_quiet");
    EXPECT_TRUE(story.heard("HOUSE_OUT_ZEZEZU_ISAAC2"));

    chapter(story, "House: the porch and the front door");
    story.click("out_house_zone");
    ASSERT_EQ(game.sceneId(), "parvis");
    story.click("parvis_doorhandle");
    story.use("inv_key", "parvis_doorhandle");
    story.click("envelope_parvis");
    story.click("parvis_dooropen");
    ASSERT_EQ(game.sceneId(), "hall");
    expectValues(story, {{"task_house_openhouse", "1"}, {"objective_house_enterhouse", "1"}, {"__envelope__", "1"}});
    expectItems(story, {"inv_key", "inv_house_carkey", "inv_map"}, false);
}

void hallAndFirstMeeting(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    chapter(story, "House: the dark hall and the first meeting");
    clickAll(story, {"hall_switchpieces[1]", "hall_switchpieces[2]", "hall_switchpieces[3]"});
    story.use("inv_switchrepaired", "switchbroken");
    // The light starts the meeting: its cut-scene ends in the lit hall.
    story.see("switchrepaired");
    // Clicked through the driver and then waited for by scene, since the meeting's cut-scene ends
    // in house_hall, not in hall where the click was made; 12000 bounds the wait.
    ASSERT_TRUE(game.clickObject("switchrepaired"));
    ASSERT_TRUE(story.runUntilScene("house_hall", 12000)) << "the meeting did not end in the hall";
    story.settle();
    EXPECT_EQ(story.additional(), "");  // "start" played, then forgotten
    // The light also opens the living room and gives the hexagram, while
    // objective_house_contactyumanco stays "0" for the living room to complete.
    expectValues(story, {{"task_house_hall_repair_switch", "1"}, {"task_house_hall_light", "1"},
                         {"objective_house_hall_light", "1"}, {"task_gethexagramme", "1"},
                         {"task_house_openliving", "1"}, {"objective_house_contactyumanco", "0"}});
    expectItems(story, {"inv_switchrepaired", "inv_switchpieces"}, false);
}

void groundFloor(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    chapter(story, "House: the corridor, the kitchen and the closet");
    story.click("corridor");
    ASSERT_EQ(game.sceneId(), "corridor");
    // The corridor's six things include the drawer, the painting that falls and the envelope
    // piece, so __envelope__ reaches 2 below.
    clickAll(story, {"house_corridor_drawer_closed", "house_zippo_empty", "house_cordon", "house_corridor_painting",
                     "house_statuette_part_head2", "envelope_corridor"});
    story.click("kitchen");
    ASSERT_EQ(game.sceneId(), "kitchen");
    clickAll(story, {"kitchen_pan", "house_kitchen_knife", "basement_rag", "kitchen_call999_zone"});
    // The call999 zone opens a note and sets task_kitchen_lookcall999; a click on the note must
    // close it again.
    EXPECT_TRUE(story.shown("kitchen_call999"));
    EXPECT_EQ(story.value("task_kitchen_lookcall999"), "1");
    story.click("kitchen_call999");
    EXPECT_FALSE(story.shown("kitchen_call999")) << "the note does not close";
    story.click("back");
    ASSERT_EQ(game.sceneId(), "corridor");
    story.click("closet");
    ASSERT_EQ(game.sceneId(), "closet");
    clickAll(story, {"basement_bulb", "house_zippo_fluid", "back"});
    ASSERT_EQ(game.sceneId(), "corridor");
    story.click("back");
    ASSERT_EQ(game.sceneId(), "house_hall");
    // What the hall gives the statuette: the score, the brushwood bound into a fagot, the
    // lighter filled.
    story.click("house_score");
    story.use("inv_house_knife", "house_hall_plant");
    story.combine("inv_house_brushwood", "inv_house_cordon");
    story.combine("inv_house_zippo_empty", "inv_house_zippo_fluid");
    expectValues(story, {{"__envelope__", "2"}, {"task_house_fallpainting", "1"}, {"task_house_corridordrawer", "1"}});
    // Held at the end: what the hall made, the corridor's head piece, the pan, and the rag and
    // bulb the basement's light needs later.
    expectItems(story, {"inv_house_score", "inv_house_brushwood_fagot", "inv_house_zippo_full",
                        "inv_house_statuette_part_head2", "inv_pan", "inv_house_basement_rag",
                        "inv_house_basement_bulb"});
}

void livingRoom(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    chapter(story, "House: the living room, its box and its piano");
    // Forgetting before the door makes the statuette's first talk count only if entering the room
    // brought it.
    story.forget();
    story.click("house_hall_livingdooropen");
    ASSERT_EQ(game.sceneId(), "house_livingroom");
    EXPECT_TRUE(story.heard("HOUSE_LIVINGROOM_STATUETTETALK1"));
    clickAll(story, {"house_statuette_part_skull", "house_statuette_part_chest", "house_statuette_part_legs",
                     "house_statuette_part_head1", "envelope_livingroom"});
    for (int i = 1; i <= 6; i++) story.click("livingroom_page[" + std::to_string(i) + "]");
    saveFrame(story, "pt1-livingroom");

    story.click("chessboard");
    ASSERT_EQ(game.sceneId(), "house_livingroom_box");
    story.click("house_livingroom_boxtopclosed");
    // The box's closed top opens a puzzle, which winByMoves plays out before the book and the eye
    // statue can be taken.
    winByMoves(story);
    story.click("livingroom_bookinca_eyestatue");
    story.click("back");
    ASSERT_EQ(game.sceneId(), "house_livingroom");

    story.click("piano");
    ASSERT_EQ(game.sceneId(), "house_livingroom_piano");
    story.use("inv_house_score", "pianoscore_zone");
    // The score on the stand opens the piano game only after a moment; waiting up to 600 for the
    // director's mini-game scene keeps winByMoves from starting too early.
    ASSERT_TRUE(story.runUntil([&] { return game.director()->getMiniGameScene() != nullptr; }, 600))
        << "the score on the stand opens no game";
    winByMoves(story);
    story.click("house_statuette_part_jaw");
    story.click("back");
    ASSERT_EQ(game.sceneId(), "house_livingroom");
    expectValues(story, {{"task_house_findfirstghost", "1"}, {"objective_house_contactyumanco", "1"},
                         {"__envelope__", "3"}, {"task_livingroom_openbox", "1"},
                         {"task_house_livingroom_playpiano", "1"}, {"task_house_getjaw", "1"}});
    expectItems(story, {"inv_livingroom_book", "inv_statuette_eye", "inv_house_statuette_part_jaw"});
}

// At the table: each slot clicked until the wanted symbol shows, then the right eye.
void showPower(storytest::Story& story, const char* szSlot1, const char* szOther1, const char* szSlot2,
               const char* szOther2) {
    // Needs the living room; the full statuette opens the table close-up that holds the two symbol
    // slots and the right eye.
    story.click("livingroom_statuette_full");
    ASSERT_EQ(story.game().sceneId(), "house_livingroom_table");
    // A click on a slot's shown symbol swaps it for the other: with szSlot1 red1 and szOther1
    // blue1, a hidden red1 means blue1 is up, and one click shows red1; the assertion catches a
    // slot that needed more.
    if (!story.shown(szSlot1)) story.click(szOther1);
    ASSERT_TRUE(story.shown(szSlot1)) << szSlot1;
    if (!story.shown(szSlot2)) story.click(szOther2);
    ASSERT_TRUE(story.shown(szSlot2)) << szSlot2;
    story.see("statuette_righteye_off");
    // The right eye is clicked through the driver; each caller then waits for the scene the power
    // leads to.
    ASSERT_TRUE(story.game().clickObject("statuette_righteye_off"));
}

void statuetteAndPowers(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    chapter(story, "House: the book and the statuette");
    story.click("livingroom_book_ghost");
    ASSERT_EQ(game.sceneId(), "house_livingroom_table");
    story.use("inv_livingroom_book", "bookghost");
    // The book placed on the ghost must open a close-up whose pages are turned below.
    ASSERT_NE(story.closeUp(), nullptr) << "the book opens no close-up";
    // The first page shows when the book opens, so the right arrow is clicked five times and must
    // show pages 2 to 6 in turn.
    for (int nPage = 2; nPage <= 6; nPage++) {
        story.click("livingroom_book_right");
        EXPECT_TRUE(story.shown("livingroom_book_page" + std::to_string(nPage))) << nPage;
    }
    story.click("back");
    ASSERT_EQ(story.closeUp(), nullptr);
    // Each of the eight items is used on the statuette ghost in this order before the eye can fill
    // the empty socket.
    for (const char* szItem : {"inv_house_statuette_part_legs", "inv_house_brushwood_fagot", "inv_house_zippo_full",
                               "inv_house_statuette_part_chest", "inv_house_statuette_part_jaw",
                               "inv_house_statuette_part_head1", "inv_house_statuette_part_head2",
                               "inv_house_statuette_part_skull"})
        story.use(szItem, "statuetteghost");
    story.use("inv_statuette_eye", "emptyeye");
    // The eye in the empty socket ends the table close-up with a return to the living room, waited
    // for by scene.
    ASSERT_TRUE(story.runUntilScene("house_livingroom"));
    story.settle();
    EXPECT_EQ(story.additional(), "");  // "ask4" played, then forgotten
    expectValues(story, {{"task_house_livingroom_placebook", "1"}, {"objective_house_living_book", "1"},
                         {"task_house_livingroom_repairstatuette", "1"}, {"task_house_livingroom_lefteye", "1"},
                         {"objective_house_living_buildkapangya", "1"}, {"objective_house_living_4powers", "0"}});
    expectItems(story, {"inv_livingroom_book", "inv_statuette_eye", "inv_house_statuette_part_skull"}, false);

    chapter(story, "House: the four powers and the departure");
    // The powers in the order the ghost asks for them; after each the room asks the next.
    const char* kPowers[4][4] = {
        {"statuette_symbol_red1", "statuette_symbol_blue1", "statuette_symbol_red2", "statuette_symbol_blue2"},
        {"statuette_symbol_blue1", "statuette_symbol_red1", "statuette_symbol_red2", "statuette_symbol_blue2"},
        {"statuette_symbol_blue1", "statuette_symbol_red1", "statuette_symbol_blue2", "statuette_symbol_red2"},
        {"statuette_symbol_red1", "statuette_symbol_blue1", "statuette_symbol_blue2", "statuette_symbol_red2"}};
    // The first three powers each return to the living room and set task_house_kapangya_effect1 to
    // effect3 in turn.
    for (int n = 0; n < 3; n++) {
        showPower(story, kPowers[n][0], kPowers[n][1], kPowers[n][2], kPowers[n][3]);
        ASSERT_TRUE(story.runUntilScene("house_livingroom")) << "power " << n + 1;
        story.settle();
        EXPECT_EQ(story.value(("task_house_kapangya_effect" + std::to_string(n + 1)).c_str()), "1");
    }
    // Forgetting before the last power makes HOUSE_LIVINGROOM_EFFECT4DONE count only if the fourth
    // brought it.
    story.forget();
    showPower(story, kPowers[3][0], kPowers[3][1], kPowers[3][2], kPowers[3][3]);
    // The fourth power leaves the house: first the hands vignette, then the Inca main screen, each
    // waited for up to 12000.
    ASSERT_TRUE(story.runUntilScene("vignette_hands_inca", 12000)) << "the ghost opens no way";
    ASSERT_TRUE(story.runUntilScene("inca_mainscreen", 12000)) << "the way does not end in the Inca world";
    story.settle();
    EXPECT_TRUE(story.heard("HOUSE_LIVINGROOM_EFFECT4DONE"));
    EXPECT_EQ(story.additional(), "");  // "arrival" played, then forgotten
    expectValues(story, {{"task_house_kapangya_effect4", "1"}, {"task_house_kapangya4effets", "1"},
                         {"objective_house_living_4powers", "1"}, {"task_house_livingroom_effectsdone", "1"}});
    expectItems(story, {"inv_inca_statuette"});
    saveFrame(story, "pt1-inca-arrival");
}

}  // namespace

void playHouseToInca(storytest::Story& story) {
    carAndPorch(story);
    // An ASSERT inside a chapter returns only from that chapter, so the fatal-failure check after
    // each one stops the chain before the next starts from a wrong scene.
    if (::testing::Test::HasFatalFailure()) return;
    hallAndFirstMeeting(story);
    if (::testing::Test::HasFatalFailure()) return;
    groundFloor(story);
    if (::testing::Test::HasFatalFailure()) return;
    livingRoom(story);
    if (::testing::Test::HasFatalFailure()) return;
    statuetteAndPowers(story);
}

}  // namespace playthrough
