// The island and the first floor, played with the mouse: from the basement after Japan through
// the dining room and its close-ups, the island and its way home, the hook and the rope at the
// stairs, up to the first floor and the dog.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/assets/ESmartImage.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/playthrough/FrameShot.h"
#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

namespace {

bool failed() { return ::testing::Test::HasFatalFailure(); }

// The clock's button pressed until its dial stands at that position (eight positions).
void turnDial(storytest::Story& story, const char* szButton, int nFrom, int nTo) {
    for (int n = nFrom; n != nTo; n = n % 8 + 1) story.click(szButton);
}

bool crabWalking(storytest::Story& story) {
    EScene* lpScene = story.game().scene();
    SceneObjectImage* lpCrab = lpScene ? lpScene->GetImageObject("island_crab") : nullptr;
    ESmartImage* lpImage = lpCrab ? lpCrab->GetSmartImage() : nullptr;
    return lpImage && lpImage->isPlaying();
}

// Basement -> stairs -> corridor -> kitchen (the pan filled at the tap) -> hall -> dining room.
void toTheDiningRoom(storytest::Story& story) {
    chapter(story, "House: the rope, the pan and Murray's room");
    ASSERT_EQ(story.game().sceneId(), "basement");
    if (story.shown("basement_rope")) story.click("basement_rope");
    ASSERT_TRUE(story.game().hasItem("inv_house_rope"));
    story.click("stairsdown");
    ASSERT_EQ(story.game().sceneId(), "stairsdown");
    story.click("corridor");
    ASSERT_EQ(story.game().sceneId(), "corridor");
    if (!story.game().hasItem("inv_panfull")) {
        story.click("kitchen");
        ASSERT_EQ(story.game().sceneId(), "kitchen");
        if (story.shown("kitchen_pan")) story.click("kitchen_pan");
        if (story.value("kitchen_faucet") != "1") story.click("kitchen_faucet");
        story.use("inv_pan", "kitchen_faucet");
        story.click("kitchen_faucet");
        story.click("back");
        ASSERT_EQ(story.game().sceneId(), "corridor");
    }
    story.click("back");
    ASSERT_EQ(story.game().sceneId(), "house_hall");
    story.click("house_hall_diningdooropen");
    ASSERT_EQ(story.game().sceneId(), "house_diningroom");
    EXPECT_TRUE(story.heard("DININGROOM_MURRAY_HOW"));
    story.click("envelope_diningroom");

    expectValue(story, "task_house_dining_contactghost", "1");
    expectValue(story, "task_house_kitchen_fill_pan", "1");
    expectValue(story, "objective_house_tinyboat", "0");
    expectValue(story, "envelope_diningroom", "1");
    expectItems(story, {"inv_house_rope", "inv_panfull"});
}

// The vase, the picture that shows the code, the cigar's fire and the right window.
void vaseFireAndWindow(storytest::Story& story) {
    chapter(story, "House: the vase, the picture and the fire");
    for (int i = 1; i <= 6; i++) story.click("dining_vasepieces[" + std::to_string(i) + "]");
    ASSERT_TRUE(story.game().hasItem("inv_dining_vase"));
    story.click("frame_dresser");
    story.use("inv_house_framedining", "frame_trace");
    ASSERT_NE(story.closeUp(), nullptr);
    story.click("frame_picture_dirty");
    story.click("close");
    ASSERT_EQ(story.closeUp(), nullptr);
    story.forget();
    story.use("inv_dining_vase", "vase_trace");
    EXPECT_TRUE(story.heard("DININGROOM_MURRAY_CIGAR"));
    saveFrame(story, "pt3-dining-fire");
    story.use("inv_panfull", "firezone");
    story.click("carpet_key");
    story.use("inv_diningroom_rightwindowkey", "rightwindow_closed");

    expectValue(story, "task_house_dining_putvase", "1");
    expectValue(story, "task_house_dining_cleanpicture", "1");
    expectValue(story, "task_house_dining_stopfire", "1");
    expectValue(story, "task_house_dining_openrightwindow", "1");
    expectValue(story, "objective_house_tinyboat", "1");
    expectValue(story, "objective_house_treasure", "0");
    expectItems(story, {"inv_panfull", "inv_dining_vase", "inv_diningroom_rightwindowkey"}, false);
}

void treasureAndPassage(storytest::Story& story);

// The clock's two drawers, the page for the book between them, the mast and the boat's safe;
// then the treasure to Murray.
void clockBookAndBoat(storytest::Story& story) {
    chapter(story, "House: the clock, the book, the boat and the treasure");
    story.click("hall_clock");
    turnDial(story, "diningclock_leftbutton", 1, 5);
    turnDial(story, "diningclock_rightbutton", 5, 8);
    story.click("diningclock_pagepiece");
    story.click("close");
    story.click("hall_books");
    ASSERT_EQ(story.game().sceneId(), "vignette_diningroom_lib");
    story.use("inv_dining_page", "pages");
    story.click("book_jigsawzone");
    winByMoves(story);
    expectValue(story, "task_house_dining_openbook", "1");
    story.click("back");
    ASSERT_TRUE(story.runUntilScene("house_diningroom"));
    story.settle();

    story.click("hall_clock");
    turnDial(story, "diningclock_leftbutton", 1, 3);
    turnDial(story, "diningclock_rightbutton", 5, 1);
    story.click("diningclock_mastpiece");
    story.click("close");
    story.use("inv_dining_mast", "boatbroken");
    ASSERT_NE(story.closeUp(), nullptr);
    story.use("inv_dining_mast", "mast");
    story.click("windows");
    winByMoves(story);
    story.click("treasure");
    story.click("close");

    expectValue(story, "task_house_dining_firstdrawer", "1");
    expectValue(story, "task_house_dining_seconddrawer", "1");
    expectValue(story, "task_house_dining_repairboat", "1");
    expectValue(story, "task_house_dining_openboat", "1");
    expectValue(story, "objective_house_repairboat", "1");
    expectItems(story, {"inv_dining_treasure"});
    expectItems(story, {"inv_dining_page", "inv_dining_mast"}, false);
    if (!failed()) treasureAndPassage(story);
}

// The treasure to Murray: his farewell to the house and the passage to the island's beach.
void treasureAndPassage(storytest::Story& story) {
    story.forget();
    story.use("inv_dining_treasure", "pirate_sit");
    ASSERT_TRUE(story.runUntilScene("island_beach"));
    story.settle();
    EXPECT_TRUE(story.heard("DININGROOM_MURRAY_BRAVO"));
    EXPECT_TRUE(story.heard("ISLAND_DIALOGBOX_INTRO3"));
    expectValue(story, "objective_house_treasure", "1");
    expectValue(story, "task_island_prologcompleted", "1");
    expectValue(story, "objective_island_findchest", "0");
    expectItems(story, {"inv_island_neckless1"});
}

// Beach, cliff, creek and cave: what the island gives before the dig.
void aroundTheIsland(storytest::Story& story) {
    chapter(story, "Island: the beach, the cliff, the creek and the cave");
    gamedriver::GameDriver& game = story.game();
    story.click("island_berry");
    // The crab is caught only while it walks by.
    ASSERT_TRUE(story.runUntil([&] { return crabWalking(story); }, 600));
    ASSERT_TRUE(game.clickObject("island_crab"));
    story.settle();
    ASSERT_TRUE(game.hasItem("inv_island_crab"));

    // The shark circles under the cliff; nothing in the story hands out the dead fish that
    // drives it away, and the island's chain does not need it gone.
    story.click("to_falaise");
    ASSERT_EQ(game.sceneId(), "island_falaise");
    story.forget();
    story.click("falaise_sea");
    EXPECT_TRUE(story.heard("ISLAND_VIEW_MURRAY_SEA"));
    story.click("back");

    story.click("to_creek");
    ASSERT_EQ(game.sceneId(), "island_creek");
    story.click("island_rope");
    story.click("island_blowpipe");
    story.use("inv_island_crab", "island_creek_crabhole");
    story.click("island_map");
    story.click("parrot");
    story.click("back");

    story.click("to_cave");
    ASSERT_EQ(game.sceneId(), "island_cave");
    story.click("island_cave_wood1");
    winByMoves(story);
    story.click("island_shovelhandle");
    story.click("back");
    ASSERT_EQ(game.sceneId(), "island_beach");

    expectValue(story, "task_island_crabhole", "1");
    expectValue(story, "task_island_expelparrot", "1");
    expectValue(story, "task_island_removebranches", "1");
    expectItems(story, {"inv_island_rope", "inv_island_blowpipe", "inv_island_map", "inv_island_shovelhandle",
                        "inv_island_berry"});
}

// The pearl, the map's cross, the dive for the key and the shovel's head, the safe and the
// necklace; the way home ends in the dining room with the farewell and Nathan.
void pearlSafeAndHome(storytest::Story& story) {
    chapter(story, "Island: the pearl, the dive, the safe and home");
    gamedriver::GameDriver& game = story.game();
    story.combine("inv_island_berry", "inv_island_blowpipe");
    story.use("inv_island_blowpipearmed", "parrot_pearl");
    story.click("pearl_sand");
    winByMoves(story);
    story.use("inv_island_map", "island_sand");
    winByMoves(story);
    expectValue(story, "task_island_getpearl", "1");
    expectValue(story, "task_island_findsafe", "1");
    saveFrame(story, "pt3-island-beach");

    // The dive: the clam opens every five seconds; the stick wedges it, the pearl buys the key,
    // then the air runs out and the sea gives the player back to the beach.
    story.click("dive");
    ASSERT_EQ(game.sceneId(), "island_dive");
    story.click("island_shovelhead");
    story.click("woodout");
    ASSERT_TRUE(story.runUntil([&] { return story.shown("benitieropen"); }, 100));
    story.use("inv_island_wood", "benitieropen");
    story.use("inv_island_pearl", "dive_key");
    expectValue(story, "task_island_clamwood", "1");
    expectValue(story, "task_island_getkey", "1");
    ASSERT_TRUE(story.runUntilScene("island_beach", 400));
    story.settle();

    story.combine("inv_island_shovelhandle", "inv_island_shovelhead");
    story.use("inv_island_shovelfull", "island_cross");
    ASSERT_TRUE(game.hasItem("inv_island_shovelbroken"));
    story.combine("inv_island_rope", "inv_island_shovelbroken");
    story.use("inv_island_shovelstrong", "island_cross");
    story.use("inv_island_key", "safe_close");
    story.click("safe_open");
    ASSERT_NE(story.closeUp(), nullptr);
    story.forget();
    ASSERT_TRUE(game.clickObject("island_safe_neckless[2]"));
    ASSERT_TRUE(story.runUntilScene("house_diningroom", 4000));
    story.settle();
    EXPECT_TRUE(story.heard("ISLAND_QUEEN_EPILOG8"));
    EXPECT_TRUE(story.heard("DININGROOM_MURRAY_EPILOG2"));
    EXPECT_TRUE(story.heard("HALL_NATHAN_MEET3_8"));

    expectValue(story, "task_island_digsand", "1");
    expectValue(story, "task_island_opensafe", "1");
    expectValue(story, "task_island_universeresolved", "1");
    expectValue(story, "objective_island_findchest", "1");
    expectValue(story, "task_freeghost_done_island", "1");
    expectValue(story, "objective_house_freemurray", "1");
    expectItems(story, {"inv_island_neckless_full"});
}

// The hook Murray leaves, the rope with it set at the stairs, the first floor and the dog.
void ropeToTheFirstFloor(storytest::Story& story) {
    chapter(story, "House: the hook, the rope and the dog");
    gamedriver::GameDriver& game = story.game();
    story.click("diningroom_hook");
    story.combine("inv_house_hook", "inv_house_rope");
    ASSERT_TRUE(game.hasItem("inv_house_ropehook"));
    story.click("house_hall");
    ASSERT_EQ(game.sceneId(), "house_hall");
    story.use("inv_house_ropehook", "hall_isaac_waiting");
    ASSERT_TRUE(story.shown("hall_rope"));
    story.click("hall_rope");
    ASSERT_EQ(game.sceneId(), "firstfloor");
    EXPECT_TRUE(story.heard("FIRSTFLOOR_ZEZEZU_ISAACREUNION"));
    saveFrame(story, "pt3-firstfloor");
    story.click("envelope_firstfloor");
    // A look into bedroom 1, the landing's empty room.
    story.click("room1");
    ASSERT_EQ(game.sceneId(), "room1");
    story.click("back");
    ASSERT_EQ(game.sceneId(), "firstfloor");

    expectValue(story, "task_house_hall_groundfloor", "1");
    expectValue(story, "task_house_firstfloor_isaacreunion", "1");
    expectValue(story, "envelope_firstfloor", "1");
    expectItems(story, {"inv_house_ropehook", "inv_house_rope", "inv_house_hook"}, false);
}

}  // namespace

void playIslandAndFirstFloor(storytest::Story& story) {
    for (void (*step)(storytest::Story&) : {toTheDiningRoom, vaseFireAndWindow, clockBookAndBoat,
                                            aroundTheIsland, pearlSafeAndHome,
                                            ropeToTheFirstFloor}) {
        step(story);
        if (failed()) return;
    }
}

}  // namespace playthrough
