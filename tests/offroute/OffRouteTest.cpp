// The story off its route, as a new player plays it: at a chapter of the house and of the
// worlds, the Menu button and Play, quitting and starting again, leaving the place and coming
// back, an item held where it has no use; after all of it the chapter's next step still works.
// Then the saved points taken while a box, a tutorial step, a close-up or a puzzle is open:
// each resumes to a game the player can act in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/KUIButton.h"
#include "game/player/ENotebook.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/sequencer/ETutoBox.h"
#include "tests/support/StoryDriver.h"

namespace offroute_test {

using storytest::Story;
using storytest::Values;

struct Chapter {
    const char* szName;
    const char* szScene;
    Values values;
    // Leaving: an exit of the place, the place it leads to, and the object there that leads back.
    const char* szExit;
    const char* szAway;
    const char* szWayBack;
    // An item held and used where it has no use.
    const char* szItem;
    const char* szNoUse;
    // The chapter's next step: that item on that object, and the value it sets.
    const char* szNextItem;
    const char* szNextObject;
    const char* szKey;
    const char* szValue;
    // The step opens a puzzle, won before the value is read.
    bool bWinsPuzzle = false;
};

void PrintTo(const Chapter& c, std::ostream* os) { *os << c.szName; }

Values withEgyptBoat() {
    Values values = {{"task_egypt_resolvemaze", "1"},
                     {"__inventory__", storytest::inventory({"inv_egypt_fig09"}, "egypt")}};
    for (int n = 1; n <= 8; n++) values.push_back({"egypt_boat_fig0" + std::to_string(n) + "_zone", "1"});
    return values;
}

// Where the first chapter of the house ends: the living-room door open, the hall's things left.
Values withHall() {
    return {{"__mode_adventure__", "1"},
            {"__tutorial__", "0"},
            {"__reply_tutorial__", "1"},
            {"task_out_firstvisit", "1"},
            {"task_house_hall_light", "1"},
            {"task_house_hall_escape_nathan", "1"},
            {"task_gethexagramme", "1"},
            {"task_house_openliving", "1"},
            {"task_house_findfirstghost", "0"},
            {"objective_house_contactyumanco", "0"},
            {"hall_tuto_guide", "1"},
            {"__envelope__", "2"},
            {"__inventory__", storytest::inventory({"inv_house_zippo_empty", "inv_house_cordon", "inv_house_knife"},
                                                   "house")}};
}

// The living room's ghost met, the box and the piano done: the book and the eye in hand.
Values withLivingTable() {
    Values values = withHall();
    for (auto& [key, value] : values) {
        if (key == "task_house_findfirstghost") value = "1";
        if (key == "__inventory__")
            value = storytest::inventory({"inv_livingroom_book", "inv_statuette_eye"}, "house");
    }
    for (const char* szKey : {"task_living_discover", "task_livingroom_openbox", "livingroom_bookinca_eyestatue",
                              "task_house_livingroom_play", "task_house_livingroom_playpiano", "task_house_getjaw",
                              "task_house_livingroom_scorepiano", "task_living_table_discover"})
        values.push_back({szKey, "1"});
    values.push_back({"task_house_livingroom_placebook", "0"});
    values.push_back({"objective_house_living_book", "0"});
    return values;
}

// Three flacons in their squares, the yellow one in hand.
Values withBathroomSquares() {
    return {{"task_house_bathroomvisit", "1"},
            {"task_house_bathroom_opencurtain", "1"},
            {"task_house_bathroom_disposeflacon", "0"},
            {"house_bathroom_square1_zone", "house_bathroom_flacon_blue_small_left"},
            {"house_bathroom_square2_zone", "house_bathroom_flacon_red_small_right"},
            {"house_bathroom_square3_zone", "house_bathroom_flacon_green_large_left"},
            {"__inventory__", storytest::inventory({"inv_bath_flacon_yellow_full"}, "house")}};
}

const Chapter kChapters[] = {
    {"HouseCar",
     "house_out_car",
     {{"__tutorial__", "0"},
      {"__reply_tutorial__", "1"},
      {"task_out_firstvisit", "1"},
      {"car_key", "1"},
      {"__inventory__", storytest::inventory({"inv_house_carkey"}, "house")}},
     "back",
     "house_out",
     "out_car_zone",
     "inv_house_carkey",
     "horn",
     "inv_house_carkey",
     "car_box_closed",
     "task_house_opencarbox",
     "1"},
    {"HouseHall", "house_hall", withHall(), "corridor", "corridor", "back", "inv_house_zippo_empty", "house_score",
     "inv_house_knife", "house_hall_plant", "task_house_getbrushwood", "1"},
    {"HouseLivingRoom", "house_livingroom_table", withLivingTable(), "back", "house_livingroom",
     "livingroom_book_ghost", "inv_statuette_eye", "bookghost", "inv_livingroom_book", "bookghost",
     "task_house_livingroom_placebook", "1"},
    {"HouseBasement",
     "basement",
     {{"task_house_basement_opendoor", "1"},
      {"task_house_basementvisit", "1"},
      {"task_house_basement_light", "1"},
      {"task_house_meetnatsumi", "1"},
      {"task_house_basement_opentoolbox", "1"},
      {"basement_hammer", "1"},
      {"__inventory__",
       storytest::inventory({"inv_house_basement_hammer", "inv_house_basement_screwdriver"}, "house")}},
     "stairsdown",
     "stairsdown",
     "basement",
     "inv_house_basement_screwdriver",
     "basement_vase",
     "inv_house_basement_hammer",
     "basement_vase",
     "task_house_basement_brokevase",
     "1"},
    {"HouseDiningRoom",
     "house_diningroom",
     {{"objective_house_helpnatsumi", "1"},
      {"task_house_dining_contactghost", "1"},
      {"task_house_kitchen_fill_pan", "1"},
      {"frame_dresser", "1"},
      {"task_house_dining_putvase", "0"},
      {"__inventory__", storytest::inventory({"inv_dining_vase", "inv_house_framedining", "inv_panfull"}, "house")}},
     "house_hall",
     "house_hall",
     "house_hall_diningdooropen",
     "inv_panfull",
     "vase_trace",
     "inv_house_framedining",
     "frame_trace",
     "task_house_dining_putframe",
     "1"},
    {"HouseBathroom", "bathroom", withBathroomSquares(), "back", "firstfloor", "bathroom", "inv_bath_flacon_yellow_full",
     "flush", "inv_bath_flacon_yellow_full", "house_bathroom_square4_zone", "task_house_bathroom_disposeflacon", "1"},
    {"HouseBedroomTwo",
     "house_room2",
     {{"task_house_room2_openbedside", "1"},
      {"task_house_room2_contactghost", "1"},
      {"task_house_room2_getbible", "1"},
      {"task_house_room2_givebible", "0"},
      {"__inventory__", storytest::inventory({"inv_room2_bible", "inv_house_rope"}, "house")}},
     "back",
     "firstfloor",
     "house_room2",
     "inv_house_rope",
     "house_room2_priest_nobible",
     "inv_room2_bible",
     "house_room2_priest_nobible",
     "task_house_room2_givebible",
     "1"},
    {"HouseAtticDoor",
     "house_atticdoor",
     {{"task_house_firstfloor_isaacreunion", "1"},
      {"task_gethexagramme", "1"},
      {"task_house_atticdoorvisit", "1"},
      {"task_house_activeatticdoor", "1"},
      {"__inventory__", storytest::inventory({"inv_room2_flask", "inv_house_rope"}, "house")}},
     "back",
     "firstfloor",
     "house_atticdoor",
     "inv_house_rope",
     "house_atticdoor_door_on",
     "inv_room2_flask",
     "house_atticdoor_door_on",
     "task_house_openatticdoor",
     "1"},
    {"Island",
     "island_creek",
     {{"__inventory__", "inv_island_neckless1,island,2,1;" +
                            storytest::inventory({"inv_island_crab", "inv_island_berry"}, "island")}},
     "back",
     "island_beach",
     "to_creek",
     "inv_island_berry",
     "volcano",
     "inv_island_crab",
     "island_creek_crabhole",
     "task_island_crabhole",
     "1"},
    {"Japan",
     "japan_mainscreen",
     {{"japan_zezezutalkintro", "1"},
      {"task_japan_bedroomvisit", "1"},
      {"task_japan_garden", "1"},
      {"__inventory__", storytest::inventory({"inv_japan_torchon", "inv_japan_leaves"}, "japan")}},
     "to_garden",
     "japan_garden",
     "back",
     "inv_japan_leaves",
     "japan_mainscreen_lamp1_zone",
     "inv_japan_torchon",
     "japan_mainscreen_lamp1_zone",
     "task_japan_lamp1",
     "1"},
    {"MiddleAges", "middleage_mainscreen",
     {{"__inventory__", storytest::inventory({"inv_middleage_sickle", "inv_middleage_plate"}, "middleage")}},
     "to_cloister", "middleage_cloister", "back", "inv_middleage_plate", "middleage_oak_zone", "inv_middleage_sickle",
     "middleage_oak_zone", "task_middleage_getcork", "1"},
    {"Inca",
     "inca_stairs",
     {{"__inventory__", storytest::inventory({"inv_inca_statuette", "inv_inca_fresco1repaired"}, "inca")},
      {"inca_zezezutalkintro", "1"},
      {"task_inca_givespear", "1"},
      {"task_inca_opendoor", "1"},
      {"task_inca_entertemple", "1"},
      {"task_inca_stairslight", "1"},
      {"__say_deathpassage__", "1"}},
     "to_passage",
     "inca_passage",
     "back",
     "inv_inca_fresco1repaired",
     "inca_stairsfresco2_zone",
     "inv_inca_fresco1repaired",
     "inca_stairsfresco1_zone",
     "task_inca_repairfresco1",
     "1",
     true},
    {"EgyptBoat", "egypt_boat", withEgyptBoat(), "back", "egypt_boatroom", "egypt_boat_zone", "inv_egypt_fig09",
     "egypt_boat_fig01", "inv_egypt_fig09", "egypt_boat_fig09_zone", "task_egypt_resolveboat", "1"},
    {"HellVale",
     "hell_vale",
     {{"__inventory__", storytest::inventory({"inv_hell_item_heart", "inv_hell_item_crow"}, "hell")},
      {"task_hell_meetsoul_1", "1"},
      {"task_hell_savesoul_1", "0"}},
     "back",
     "hell_mainscreen",
     "to_vale",
     "inv_hell_item_crow",
     "hell_vale_soul_1",
     "inv_hell_item_heart",
     "hell_vale_soul_1",
     "task_hell_soul1_give1",
     "1"},
};

// The HUD's Menu button, then the menu's Play: back where the game was.
void menuAndPlay(Story& story, const std::string& scene) {
    gamedriver::GameDriver& game = story.game();
    ASSERT_TRUE(game.runUntil([&] { return game.director()->isIHMShown(); }, 50)) << "no HUD in " << scene;
    ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_MENU)));
    ASSERT_TRUE(story.runUntilScene("menu"));
    game.runFor(300);
    ASSERT_TRUE(game.clickObject("but_play"));
    ASSERT_TRUE(story.runUntilScene(scene)) << "Play did not resume in " << scene;
    story.settle();
}

class OffRoute : public ::testing::TestWithParam<Chapter> {
protected:
    gamedriver::GameDriver game{storytest::longFrames()};
    Story story{game};
};

TEST_P(OffRoute, TheNextStepStillWorks) {
    const Chapter& c = GetParam();
    story.start(c.szScene, c.values);
    ASSERT_EQ(game.sceneId(), c.szScene);

    menuAndPlay(story, c.szScene);
    if (HasFatalFailure()) return;

    story.restartAndResume();
    if (HasFatalFailure()) return;
    ASSERT_EQ(game.sceneId(), c.szScene);

    story.click(c.szExit);
    ASSERT_TRUE(story.runUntilScene(c.szAway)) << c.szExit << " did not lead to " << c.szAway;
    story.settle();
    story.click(c.szWayBack);
    ASSERT_TRUE(story.runUntilScene(c.szScene)) << c.szWayBack << " did not lead back";
    story.settle();

    story.use(c.szItem, c.szNoUse);
    EXPECT_TRUE(game.hasItem(c.szItem)) << c.szItem << " was lost where it has no use";

    // The refused item may stay in the hand (a place that answers the wrong spot keeps it
    // there): the player then clicks with it at once.
    const char* szHand = game.director()->getHandItemName();
    if (szHand && std::string(szHand) == c.szNextItem)
        story.click(c.szNextObject);
    else
        story.use(c.szNextItem, c.szNextObject);
    if (c.bWinsPuzzle) story.winPuzzle();
    EXPECT_EQ(story.value(c.szKey), c.szValue) << "the next step of " << c.szName;
}

INSTANTIATE_TEST_SUITE_P(Chapters, OffRoute, ::testing::ValuesIn(kChapters),
                         [](const ::testing::TestParamInfo<Chapter>& info) { return std::string(info.param.szName); });

// ---- Saved while something is open ------------------------------------------------------------

// The player can act: a box waits for an answer, or the HUD is there and nothing but tutorial
// boxes holds the scene.
bool canAct(gamedriver::GameDriver& game) {
    ESceneDirector* lpDirector = game.director();
    if (!lpDirector) return false;
    if (lpDirector->isMessageBoxShown() || (ETutoBox::Shown() && !ETutoBox::Shown()->IsClosing())) return true;
    ESceneSequencer* lpSequencer = lpDirector->getSequencer();
    const bool bFree = lpSequencer->isQueueEmpty() || lpSequencer->holdsOnlyTutorialBoxes();
    return lpDirector->isIHMShown() && bFree && !lpDirector->isNarration() && !lpDirector->isCutscene() &&
           !lpDirector->isIHMLocked();
}

// The open message box (a message, a puzzle's message or a question) answered by a click on its
// button; false when no button of it can be clicked or the box stays.
bool answerBox(gamedriver::GameDriver& game) {
    ESceneDirector* lpDirector = game.director();
    // A box that is asked again on the entry is still fading in: the player reads it first.
    game.runFor(400);
    for (ESceneDirectorHud::EButton nButton :
         {ESceneDirectorHud::BUTTON_MESSAGE_OK, ESceneDirectorHud::BUTTON_MINIGAME_OK, ESceneDirectorHud::BUTTON_YES}) {
        KUIButton* lpButton = lpDirector->getHud()->getButton(nButton);
        if (!lpDirector->isMessageBoxShown()) break;
        if (lpButton && lpButton->isVisible() && game.clickElement(lpButton))
            game.runUntil([&] { return !lpDirector->isMessageBoxShown(); }, 50);
    }
    return !lpDirector->isMessageBoxShown();
}

bool messageBoxOpen(gamedriver::GameDriver& game) {
    return game.runUntil([&] { return game.director() && game.director()->isMessageBoxShown(); }, 100);
}

struct SavedPoint {
    const char* szName;
    const char* szScene;
    Values values;
    // Brings the game into the state that is saved.
    std::function<void(Story&)> open;
};

void PrintTo(const SavedPoint& p, std::ostream* os) { *os << p.szName; }

const Values kTutorialCar = {{"__mode_casual__", "1"},
                             {"__tutorial__", "1"},
                             {"__reply_tutorial__", "1"},
                             {"task_out_firstvisit", "1"}};

const SavedPoint kSavedPoints[] = {
    {"TutorialBoxOnTheInventory", "house_out", kTutorialCar,
     [](Story& story) {
         story.click("out_car_zone");
         story.game().clickObject("car_key");
         story.game().runUntil([] { return ETutoBox::Shown() && !ETutoBox::Shown()->IsClosing(); }, 100);
     }},
    {"TutorialQuestionOpen", "house_out", {},
     [](Story& story) {
         ASSERT_TRUE(messageBoxOpen(story.game())) << "the new player is not asked about the tutorial";
     }},
    {"EnvelopeMessageOpen", "house_hall", withHall(),
     [](Story& story) {
         gamedriver::GameDriver& game = story.game();
         ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_ENVELOPE)));
         ASSERT_TRUE(messageBoxOpen(game));
     }},
    {"AtticMessageOpen", "house_atticdoor",
     {{"task_house_firstfloor_isaacreunion", "1"},
      {"task_gethexagramme", "1"},
      {"task_house_atticdoorvisit", "1"},
      {"task_house_activeatticdoor", "1"},
      {"task_house_openatticdoor", "1"},
      {"objective_house_atticdoor", "1"}},
     [](Story& story) {
         story.click("house_atticdoor_door_open");
         ASSERT_EQ(story.game().sceneId(), "house_attic");
         ASSERT_TRUE(messageBoxOpen(story.game())) << "the attic's first visit shows no message";
     }},
    {"GhostTalking", "basement",
     {{"task_house_basementvisit", "1"}, {"task_house_basement_light", "1"}, {"task_house_meetnatsumi", "1"}},
     [](Story& story) {
         gamedriver::GameDriver& game = story.game();
         ASSERT_TRUE(game.clickObject("basement_ghosthidden"));
         ASSERT_TRUE(story.runUntil([&] { return story.heard("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE"); }, 2000));
     }},
    {"DiaryOpen", "house_hall", withHall(),
     [](Story& story) {
         gamedriver::GameDriver& game = story.game();
         ASSERT_TRUE(game.clickElement(game.director()->getHud()->getButton(ESceneDirectorHud::BUTTON_DIARY_CLOSED)));
         ASSERT_TRUE(game.runUntil([&] { return game.director()->getNotebook()->IsShown(); }, 100));
     }},
    {"PuzzleOpen", "egypt_keyroom_zoom",
     {{"task_egypt_getkey", "1"}, {"__inventory__", storytest::inventory({"inv_egypt_key"}, "egypt")}},
     [](Story& story) {
         story.game().useItemOn("inv_egypt_key", "egypt_missingkey_zone");
         story.game().runUntil([&] { return story.game().director()->getMiniGameScene() != nullptr; }, 200);
     }},
    {"CloseUpOpen", "inca_stairs",
     {{"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")}, {"task_inca_entertemple", "1"}},
     [](Story& story) { story.use("inv_inca_statuette", "inca_stairs_darkness"); }},
};

class SavedWhileOpen : public ::testing::TestWithParam<SavedPoint> {
protected:
    gamedriver::GameDriver game{storytest::longFrames()};
    Story story{game};
};

TEST_P(SavedWhileOpen, ResumesWhereThePlayerCanAct) {
    const SavedPoint& p = GetParam();
    story.start(p.szScene, p.values);
    p.open(story);
    if (HasFatalFailure()) return;
    story.restartAndResume();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.runUntil([&] { return canAct(game); }, 100))
        << "resumed in " << game.sceneId() << " with nothing the player can do";
    // A box waiting for the player is answered by a click, and the game is the player's again.
    if (game.director()->isMessageBoxShown()) {
        ASSERT_TRUE(answerBox(game)) << "the box shown in " << game.sceneId() << " takes no answer";
        story.settle();
        EXPECT_TRUE(game.runUntil([&] { return canAct(game); }, 100)) << "nothing to do after the box";
    }
}

INSTANTIATE_TEST_SUITE_P(Points, SavedWhileOpen, ::testing::ValuesIn(kSavedPoints),
                         [](const ::testing::TestParamInfo<SavedPoint>& info) { return std::string(info.param.szName); });

}  // namespace offroute_test
