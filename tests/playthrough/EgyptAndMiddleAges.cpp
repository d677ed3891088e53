// The first floor's two ghost rooms and their worlds, played with the mouse: the bathroom and
// Egypt, the fourth meeting with Nathan, bedroom 2 and the Middle Ages, each world's way home
// and the keepsake its ghost leaves; back on the first floor, before the attic door.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

namespace {

using storytest::Story;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool puzzleOpen(Story& story) { return story.game().director()->getMiniGameScene() != nullptr; }

// A move that opens a puzzle a moment later (a sequence before it): the puzzle is played
// once it shows.
void winOpeningPuzzle(Story& story, const std::string& what) {
    ASSERT_TRUE(story.runUntil([&] { return puzzleOpen(story); }, 600)) << "no puzzle opened after " << what;
    winByMoves(story);
}

void bathroom(Story& story) {
    chapter(story, "Bathroom: the flacons and the passage to Egypt");
    walk(story, "bathroom", "bathroom");
    story.click("house_bathroom_curtain_closed");
    for (const char* szHalf : {"house_bathroom_flacon_yellow[1]", "house_bathroom_flacon_yellow[2]",
                               "house_bathroom_flacon_red[2]"})
        story.click(szHalf);
    // The cabinet: its door and the two halves behind it.
    story.click("house_bathroom_cabinet_zone");
    ASSERT_EQ(story.game().sceneId(), "bathroom_cabinet");
    for (const char* szObject : {"house_bathroom_door_zone", "house_bathroom_flacon_blue[2]",
                                 "house_bathroom_flacon_green[1]"})
        story.click(szObject);
    walk(story, "back", "bathroom");
    // The tub: the parchment, read, and the last three halves.
    story.click("house_bathroom_ghost_bath");
    ASSERT_EQ(story.game().sceneId(), "bathroom_tub");
    story.click("house_bathroom_parchment_zone");
    story.click("house_bathroom_tub_parchment");
    for (const char* szHalf : {"house_bathroom_flacon_blue[1]", "house_bathroom_flacon_red[1]",
                               "house_bathroom_flacon_green[2]"})
        story.click(szHalf);
    walk(story, "back", "bathroom");
    // The flacons set out as the parchment shows; the frame opens the bottle game.
    story.use("inv_bath_flacon_blue_full", "house_bathroom_square1_zone");
    story.use("inv_bath_flacon_red_full", "house_bathroom_square2_zone");
    story.use("inv_bath_flacon_green_full", "house_bathroom_square3_zone");
    story.use("inv_bath_flacon_yellow_full", "house_bathroom_square4_zone");
    ASSERT_TRUE(story.shown("house_bathroom_blokoban_frame"));
    story.click("house_bathroom_blokoban_frame");
    winOpeningPuzzle(story, "the bottle frame");
    ASSERT_TRUE(story.runUntilScene("egypt_land")) << "the ghost's hands did not lead to Egypt";
    story.settle();

    EXPECT_EQ(story.value("task_house_bathroom_moveflacon"), "1");
    EXPECT_EQ(story.value("task_house_bathroom_contactghost"), "1");
    EXPECT_EQ(story.value("objective_house_wakeuppharaoh"), "1");
    EXPECT_EQ(story.value("task_egypt_firstvisit"), "1");
}

// The right door of each maze room (the last leads to the boat room) and the figurine lying
// in each.
constexpr int kMazeDoors[9] = {1, 2, 2, 1, 1, 3, 3, 1, 2};
constexpr int kMazeFigurines[9] = {2, 1, 5, 3, 4, 6, 7, 8, 9};

void egyptToTheBoatRoom(Story& story) {
    chapter(story, "Egypt: the shop's key, the key room and the maze");
    // The shopkeeper's card game earns the key.
    story.click("egypt_shop");
    ASSERT_EQ(story.game().sceneId(), "egypt_shop");
    story.click("gameboard_zone");
    winByMoves(story);
    ASSERT_TRUE(story.runUntilScene("egypt_land"));
    story.settle();
    ASSERT_TRUE(story.game().hasItem("inv_egypt_key"));

    // The key room: the key in its slot, the dice game, the lever.
    walk(story, "to_keyroom", "egypt_keyroom");
    story.click("egypt_missingkey_zone");
    ASSERT_EQ(story.game().sceneId(), "egypt_keyroom_zoom");
    story.use("inv_egypt_key", "egypt_missingkey_zone");
    winOpeningPuzzle(story, "the key in its slot");
    ASSERT_TRUE(story.runUntilScene("egypt_keyroom"));
    story.settle();
    ASSERT_TRUE(story.shown("egypt_keyroom_keyup"));
    story.click("egypt_keyroom_keyup");
    ASSERT_TRUE(story.runUntilScene("egypt_mazeentry"));
    story.settle();
    story.click("egypt_symbol_god04h");

    // The maze by its right doors, the figurine of each room taken.
    story.click("egypt_maze_zone");
    for (int nRoom = 1; nRoom <= 9; nRoom++) {
        ASSERT_EQ(story.game().sceneId(), "egypt_maze") << "room " << nRoom;
        story.click("egypt_maze_fig" + two(kMazeFigurines[nRoom - 1]));
        if (nRoom == 9) story.click("egypt_symbol_god07h");
        story.click("egypt_maze_door" + std::to_string(kMazeDoors[nRoom - 1]));
    }
    ASSERT_TRUE(story.runUntilScene("egypt_boatroom"));
    story.settle();

    EXPECT_EQ(story.value("task_egypt_getkey"), "1");
    EXPECT_EQ(story.value("task_egypt_missingkey"), "1");
    EXPECT_EQ(story.value("task_egypt_resolvemaze"), "1");
    EXPECT_EQ(story.value("objective_egypt_laby"), "1");
    for (int n = 1; n <= 9; n++) EXPECT_TRUE(story.game().hasItem("inv_egypt_fig" + two(n))) << n;
}

void egyptToTheChalk(Story& story) {
    chapter(story, "Egypt: the boat, the tomb, the gods' door and home");
    walk(story, "egypt_boat_zone", "egypt_boat");
    for (int n = 1; n <= 9; n++) story.use("inv_egypt_fig" + two(n), "egypt_boat_fig" + two(n) + "_zone");
    story.click("egypt_boat_key");
    ASSERT_TRUE(story.game().hasItem("inv_egypt_boat_key"));
    walk(story, "back", "egypt_boatroom");

    // The tomb door slides open on its key.
    story.click("egypt_boatroom_keyzone");
    story.use("inv_egypt_boat_key", "egypt_boatroomkey_key_zone");
    ASSERT_TRUE(story.runUntil([&] { return story.value("task_egypt_opentomb") == "1"; }, 400));
    story.settle();
    walk(story, "to_tomb", "egypt_tomb");
    story.click("egypt_symbol_god01h");

    // The gods' door: the four on wrong places taken down, the seven set in order, the wire
    // game that purifies the tomb.
    walk(story, "to_connect", "egypt_tomb_connect");
    for (int nGod : {2, 5, 6, 3}) story.click("egypt_tomb_connect_god" + two(nGod));
    for (int nGod = 1; nGod <= 7; nGod++)
        story.use("inv_egypt_god" + two(nGod), "egypt_tomb_connect_zone" + two(nGod));
    ASSERT_TRUE(story.runUntil([&] { return story.shown("egypt_tomb_connect_zonemg"); }, 400));
    story.settle();
    story.click("egypt_tomb_connect_zonemg");
    winByMoves(story);
    ASSERT_TRUE(story.runUntilScene("bathroom", 9000)) << "the end of Egypt did not lead home";
    story.settle();

    // The pharaoh's farewell leaves the chalk.
    ASSERT_TRUE(story.shown("bathroom_chalk"));
    story.click("bathroom_chalk");

    EXPECT_EQ(story.value("task_egypt_ordergods"), "1");
    EXPECT_EQ(story.value("task_egypt_universeresolved"), "1");
    EXPECT_EQ(story.value("objective_egypt_ritual"), "1");
    EXPECT_EQ(story.value("task_freeghost_done_egypt"), "1");
    EXPECT_TRUE(story.game().hasItem("inv_bathroom_chalk"));
}

void fourthMeetingAndBedroom(Story& story) {
    chapter(story, "House: the fourth meeting and bedroom 2");
    story.forget();
    walk(story, "back", "firstfloor");
    EXPECT_TRUE(story.heard("HALL_NATHAN_MEET4_1"));
    EXPECT_TRUE(story.heard("HALL_NATHAN_MEET4_9"));
    EXPECT_EQ(story.value("task_house_meetnathan1stfloor"), "1");

    walk(story, "house_room2", "house_room2");
    story.click("house_room2_isaac_quiet");
    // The drawer calls the priest up; Isaac finds his bible.
    story.click("house_room2_bedside_closed");
    ASSERT_EQ(story.game().sceneId(), "house_room2_bedside");
    story.click("house_bedside_drawerzone");
    ASSERT_TRUE(story.runUntilScene("house_room2"));
    story.settle();
    story.click("house_room2_isaac_quiet");
    story.click("house_room2_isaac_bible");
    story.use("inv_room2_bible", "house_room2_priest_nobible");

    // The mirror's fragments: three in the room, one in the bed, four at the mirror.
    for (const char* szFragment : {"house_room2_frag05", "house_room2_frag06", "house_room2_frag08"})
        story.click(szFragment);
    story.click("house_room2_bedclosed");
    story.click("house_room2_frag07");
    walk(story, "house_room2_mirrorzone", "house_room2_mirror");
    for (int n = 1; n <= 4; n++) story.click("house_room2_frag0" + std::to_string(n));
    for (int n = 0; n <= 8; n++)
        story.use("inv_room2mirror_frag0" + std::to_string(n), "house_room2mirror_dropzone_0" + std::to_string(n));
    ASSERT_EQ(story.value("task_house_room2_repairmirror"), "1");

    // The demon in the whole mirror, then the poltergeist it set free.
    story.click("house_room2mirror_ghost");
    winOpeningPuzzle(story, "the demon in the mirror");
    ASSERT_TRUE(story.runUntilScene("house_room2"));
    story.settle();
    ASSERT_TRUE(story.shown("house_room2_poltergeist"));
    story.click("house_room2_poltergeist");
    winOpeningPuzzle(story, "the poltergeist");
    ASSERT_TRUE(story.runUntilScene("middleage_mainscreen")) << "the ghost's hands did not lead to the Middle Ages";
    story.settle();

    EXPECT_EQ(story.value("task_house_room2_expelevil"), "1");
    EXPECT_EQ(story.value("task_house_room2_killpoltergeist"), "1");
    EXPECT_EQ(story.value("objective_house_expelroom2"), "1");
    EXPECT_EQ(story.value("objective_house_repairmirror"), "1");
}

void middleAgesToTheBrew(Story& story) {
    chapter(story, "Middle Ages: the sickle, the herbs and the witch");
    // The sickle on the stairs; cork, herbs and wood in the garden.
    walk(story, "to_stairs", "middleage_stairs");
    story.click("middleage_sickle");
    walk(story, "back", "middleage_mainscreen");
    story.use("inv_middleage_sickle", "middleage_oak_zone");
    for (const char* szZone : {"middleage_pavot_zone", "middleage_ginkgo_zone", "middleage_ail_zone", "middleage_rue_zone"}) {
        story.use("inv_middleage_sickle", szZone);
        winOpeningPuzzle(story, szZone);
    }
    story.use("inv_middleage_sickle", "middleage_aneth_zone");
    story.click("middleage_wood");
    story.combine("inv_middleage_sickle", "inv_middleage_wood");
    story.combine("inv_middleage_sickle", "inv_middleage_cork");

    // The abbot, the plate and the flask's four pieces in the cloister.
    walk(story, "to_cloister", "middleage_cloister");
    story.click("middleage_plate");
    for (const char* szPiece : {"flaskpieces[1]", "flaskpieces[2]", "flaskpieces[3]", "flaskpieces[4]"}) story.click(szPiece);

    // The witch: the plate, four herbs each ground with the pestle.
    walk(story, "back", "middleage_mainscreen");
    walk(story, "to_stairs", "middleage_stairs");
    walk(story, "to_jail", "middleage_jail");
    story.click("middleage_witch_wait");
    story.use("inv_middleage_plate", "middleage_plate_zone");
    const char* const kHerbs[] = {"inv_middleage_poppy", "inv_middleage_ginkgo", "inv_middleage_garlic",
                                  "inv_middleage_rue"};
    for (int n = 0; n < 4; ++n) {
        story.use(kHerbs[n], n == 0 ? "middleage_emptyplate" : "middleage_contentplate");
        story.use("inv_middleage_pestle", "middleage_contentplate");
        winOpeningPuzzle(story, kHerbs[n]);
    }
    // The ready plate, the flask and its cap: the witch's brew.
    ASSERT_TRUE(story.shown("middleage_contentplate_ready"));
    story.click("middleage_contentplate_ready");
    story.use("inv_middleage_contentplate_ready", "middleage_witch_ask");
    story.use("inv_middleage_flask_empty", "middleage_witch_ask");
    story.use("inv_middleage_cap", "middleage_witch_ask");

    for (int n = 1; n <= 4; n++) {
        const std::string task = "task_middleage_prepareplant" + std::to_string(n);
        EXPECT_EQ(story.value(task.c_str()), "1") << task;
    }
    EXPECT_EQ(story.value("task_middleage_getcork"), "1");
    EXPECT_EQ(story.value("objective_middleage_help"), "1");
    EXPECT_TRUE(story.game().hasItem("inv_middleage_flask_full"));
}

void middleAgesHome(Story& story) {
    chapter(story, "Middle Ages: the healed abbot and home");
    walk(story, "back", "middleage_stairs");
    walk(story, "back", "middleage_mainscreen");
    walk(story, "to_cloister", "middleage_cloister");
    story.use("inv_middleage_flask_full", "middleage_dyingabbot");
    ASSERT_TRUE(story.runUntilScene("house_room2", 12000)) << "the end of the Middle Ages did not lead home";
    story.settle();
    // The monk's farewell leaves the flask.
    ASSERT_TRUE(story.shown("room2_flask"));
    story.click("room2_flask");
    // Both worlds solved: the landing plays no meeting again.
    story.forget();
    walk(story, "back", "firstfloor");
    EXPECT_FALSE(story.heard("HALL_NATHAN_MEET4_1"));

    EXPECT_EQ(story.value("task_middleage_treatabbot"), "1");
    EXPECT_EQ(story.value("task_middleage_universeresolved"), "1");
    EXPECT_EQ(story.value("objective_middleage_healabbot"), "1");
    EXPECT_EQ(story.value("task_freeghost_done_middleage"), "1");
    EXPECT_TRUE(story.game().hasItem("inv_room2_flask"));
    EXPECT_TRUE(story.game().hasItem("inv_bathroom_chalk"));
}

}  // namespace

void playEgyptAndMiddleAges(Story& story) {
    ASSERT_EQ(story.game().sceneId(), "firstfloor");
    // The landing's envelope piece, when the way up left it lying.
    if (story.shown("envelope_firstfloor")) story.click("envelope_firstfloor");
    for (void (*step)(Story&) : {bathroom, egyptToTheBoatRoom, egyptToTheChalk, fourthMeetingAndBedroom,
                                  middleAgesToTheBrew, middleAgesHome}) {
        step(story);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(story.game().sceneId(), "firstfloor");
    EXPECT_EQ(story.value("envelope_firstfloor"), "1");
}

}  // namespace playthrough
