// The Inca world played through from the living room's passage: the spear and the guard, the
// statuette's wonders, the four frescos and artefacts, the sign in the sky, the altar and the
// way back to the living room.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/SceneObjectImage.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Story;

// Each test builds its own driver and story; the helpers below act through them in turn and leave
// the bank values they set for the test to check.
class IncaStory : public ::testing::Test {
protected:
    // The statuette used on the target; in its close-up the symbols are turned to that pair
    // ("blue1"/"red1", "blue2"/"red2") and the eye is clicked. Settles after the close-up.
    void wonder(const std::string& target, const std::string& symbol1, const std::string& symbol2) {
        // The statuette opens its close-up only where a wonder is allowed, as the guard's refusal
        // shows; the assertion stops the helper at once if it does not open.
        story.use("inv_inca_statuette", target);
        ASSERT_NE(story.closeUp(), nullptr) << "the statuette did not open on " << target;
        // Each slot's bank value names the symbol object it shows, e.g.
        // "inca_statuette_symbol_red1", so the wanted value is that prefix plus the symbol given.
        const std::pair<const char*, std::string> slots[] = {{"inca_statuette_slot1", symbol1},
                                                             {"inca_statuette_slot2", symbol2}};
        for (const auto& [szSlot, symbol] : slots) {
            const std::string wanted = "inca_statuette_symbol_" + symbol;
            // Clicking the shown symbol turns its slot on. Only one click is made per slot, so the
            // wanted symbol must be one turn away from the one shown, or already showing;
            // otherwise the assertion below fails.
            if (story.value(szSlot) != wanted) story.click(story.value(szSlot));
            ASSERT_EQ(story.value(szSlot), wanted);
        }
        // The eye casts the wonder with both slots set; the helper then waits for the close-up to
        // close itself.
        story.click("inca_statuette_eye_zone");
        // The wait goes through the driver's runUntil with a limit of 2000, and fails the helper
        // if the close-up is still open then.
        ASSERT_TRUE(game.runUntil([&] { return story.closeUp() == nullptr; }, 2000)) << "the close-up stayed open";
        story.settle();
    }

    // Five clicks on the spear's pieces give the broken spear; the cube puzzle, once won, opens
    // the cubes, and the sixth piece inside repairs the spear.
    void takeSpear() {
        for (int i = 1; i <= 5; i++) story.click("inca_spear[" + std::to_string(i) + "]");
        EXPECT_TRUE(game.hasItem("inv_inca_spearbroken"));
        story.click("inca_main_cubesclosed");
        story.winPuzzle();
        EXPECT_EQ(story.value("task_inca_opencube"), "1");
        EXPECT_TRUE(story.shown("inca_main_cubesopen"));
        story.click("inca_spear[6]");
        EXPECT_TRUE(game.hasItem("inv_inca_spearrepaired"));
    }

    // For each of the first two frescos: five pieces make the repaired fresco, which is placed on
    // its zone in the stairs; the puzzle won hides the zone and frees the artefact of the same
    // number.
    void frescoesOfTheStairs() {
        for (int f = 1; f <= 2; f++) {
            for (int i = 1; i <= 5; i++)
                story.click("inca_fresco" + std::to_string(f) + "_piece[" + std::to_string(i) + "]");
            const std::string zone = "inca_stairsfresco" + std::to_string(f) + "_zone";
            story.use("inv_inca_fresco" + std::to_string(f) + "repaired", zone);
            story.winPuzzle();
            EXPECT_FALSE(story.shown(zone));
            story.click("inca_artefact" + std::to_string(f));
        }
    }

    // game comes before story, which is built from it, because members are built in declaration
    // order.
    gamedriver::GameDriver game{storytest::longFrames()};
    Story story{game};
};

TEST_F(IncaStory, FromThePassageToTheOpenDoor) {
    story.start("house_hall", {{"__mode_adventure__", "1"}});
    // The living room's passage is reached through the hands vignette with "inca", which leads on
    // to the main screen as "arrival".
    game.director()->GoToScene("vignette_hands_inca", "inca", false);
    ASSERT_TRUE(story.runUntilScene("inca_mainscreen"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "arrival");
    story.settle();
    EXPECT_TRUE(story.heard("INCA_DIALOGBOX_INTRO3"));
    EXPECT_TRUE(game.hasItem("inv_inca_statuette"));
    EXPECT_EQ(story.value("task_inca_findspear"), "0");
    EXPECT_TRUE(story.shown("inca_main_guard_nospear"));

    // The guard refuses the door until he has his spear; the close-up stays shut.
    story.use("inv_inca_statuette", "inca_main_door");
    EXPECT_TRUE(story.heard("INCA_GUARD_REFUSE"));
    EXPECT_EQ(story.closeUp(), nullptr);

    // takeSpear must come before the guard is given the spear, since only the repaired spear is
    // accepted.
    takeSpear();
    story.forget();
    story.use("inv_inca_spearrepaired", "inca_main_guard_nospear");
    EXPECT_TRUE(story.heard("INCA_GUARD_RITUAL1"));
    EXPECT_TRUE(story.heard("INCA_GUARD_RITUAL8"));
    EXPECT_EQ(story.value("task_inca_givespear"), "1");
    EXPECT_EQ(story.value("objective_inca_spear"), "1");
    EXPECT_TRUE(story.shown("inca_main_guard_spear"));

    // The raising wonder; the door rises over ten seconds of drawn frames.
    wonder("inca_main_door", "red1", "red2");
    game.runFor(10500, 50);
    story.settle();
    EXPECT_EQ(story.value("task_inca_opendoor"), "1");
    // The question on the four artefacts' light is open, at "0", once the door is up.
    EXPECT_EQ(story.value("question_inca_4artefacts_light"), "0");
    story.click("to_stairs");
    ASSERT_EQ(game.sceneId(), "inca_stairs");
    EXPECT_EQ(story.value("task_inca_entertemple"), "1");
    EXPECT_EQ(story.value("objective_inca_enter"), "1");
}

// Once risen the door is a way through: the stone no longer stands over the opening to answer
// as locked, and a click where it stood leads up the stairs.
TEST_F(IncaStory, TheRisenDoorIsAWayThroughNotALockedDoor) {
    // The slots start on red1 and red2 already, so the helper's wonder makes no turning clicks and
    // only casts.
    story.start("inca_mainscreen", {{"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")},
                                    {"inca_zezezutalkintro", "1"},
                                    {"task_inca_givespear", "1"},
                                    {"task_inca_opendoor", "0"},
                                    {"inca_statuette_slot1", "inca_statuette_symbol_red1"},
                                    {"inca_statuette_slot2", "inca_statuette_symbol_red2"}});
    // The door's place is taken before the wonder, as the risen door is no longer shown.
    SceneObjectImage* lpDoor = game.scene()->GetImageObject("inca_main_door");
    ASSERT_NE(lpDoor, nullptr);
    // The lowest rows of the stone once risen, over the opening.
    const int x = static_cast<int>(lpDoor->GetX() + static_cast<float>(lpDoor->GetWidth()) / 2);
    const int y = static_cast<int>(lpDoor->GetY()) + lpDoor->GetHeight() - 210 - 20;
    wonder("inca_main_door", "red1", "red2");
    game.runFor(10500, 50);
    story.settle();
    ASSERT_EQ(story.value("task_inca_opendoor"), "1");
    EXPECT_FALSE(story.shown("inca_main_door"));
    story.forget();
    // The click lands where the stone stood; with the door risen it must lead up the stairs, not
    // answer that the door is closed.
    game.clickAt(x, y);
    story.settle();
    EXPECT_FALSE(story.heard("GLOBAL_DOORCLOSED"));
    EXPECT_EQ(game.sceneId(), "inca_stairs");
}

TEST_F(IncaStory, TheStairsAndThePassageGiveTheFourArtefacts) {
    story.start("inca_mainscreen", {{"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")},
                                    {"inca_zezezutalkintro", "1"},
                                    {"task_inca_givespear", "1"},
                                    {"task_inca_opendoor", "1"}});
    EXPECT_FALSE(story.shown("inca_main_door"));
    story.click("to_stairs");
    ASSERT_EQ(game.sceneId(), "inca_stairs");
    EXPECT_EQ(story.value("task_inca_entertemple"), "1");

    // The stairs: the light wonder, the frescos.
    EXPECT_TRUE(story.shown("inca_stairs_darkness"));
    // The blue1 and red2 pair lights the stairs and takes the darkness away, which the frescos
    // need.
    wonder("inca_stairs_darkness", "blue1", "red2");
    EXPECT_EQ(story.value("task_inca_stairslight"), "1");
    EXPECT_FALSE(story.shown("inca_stairs_darkness"));
    frescoesOfTheStairs();
    EXPECT_TRUE(game.hasItem("inv_inca_artefact2"));

    // The passage: the far cartouche lies beyond the hole until the earthquake.
    story.click("to_passage");
    ASSERT_EQ(game.sceneId(), "inca_passage");
    EXPECT_TRUE(story.heard("INCA_YUMANCO_DEATHPASSAGE"));
    story.forget();
    // Before the earthquake the far cartouche lies beyond the hole: the click only brings
    // Yumanco's line about it, and nothing is picked up.
    story.click("inca_cartouche2_ground");
    EXPECT_TRUE(story.heard("INCA_YUMANCO_HOLE"));
    EXPECT_FALSE(game.hasItem("inv_inca_cartouche2"));
    // The blue1 and blue2 pair brings the ceiling's blocks down into the hole, which opens the way
    // to both cartouches and to the final zone.
    wonder("inca_passage_blocks_ceiling", "blue1", "blue2");
    EXPECT_EQ(story.value("task_inca_fillhole"), "1");
    EXPECT_TRUE(story.shown("inca_passage_blocks_ground"));
    EXPECT_FALSE(story.shown("inca_passage_blocks_ceiling"));
    EXPECT_TRUE(story.shown("inca_final_zone"));
    // Each cartouche f goes on the stairs' fresco f+2 and frees artefact f+2, so this loop gives
    // the third and fourth artefacts.
    for (int f = 1; f <= 2; f++) {
        story.click("inca_cartouche" + std::to_string(f) + "_ground");
        story.use("inv_inca_cartouche" + std::to_string(f), "inca_stairsfresco" + std::to_string(f + 2) + "_zone");
        story.winPuzzle();
        EXPECT_TRUE(story.shown("inca_cartouche" + std::to_string(f) + "_wall"));
        // Forgetting before each artefact leaves only what its click brings; GOTALL must follow
        // the fourth.
        story.forget();
        story.click("inca_artefact" + std::to_string(f + 2));
    }
    EXPECT_TRUE(story.heard("INCA_YUMANCO_GOTALL"));
    EXPECT_EQ(story.value("objective_inca_4artefacts"), "1");
}

TEST_F(IncaStory, TheSignTheAltarAndTheWayHome) {
    // The passage starts with the hole already filled and all four artefacts in hand, and with its
    // death line marked as said.
    story.start(
        "inca_passage",
        {{"__inventory__", storytest::inventory({"inv_inca_statuette", "inv_inca_artefact1", "inv_inca_artefact2",
                                                 "inv_inca_artefact3", "inv_inca_artefact4"},
                                                "inca")},
         {"__mode_adventure__", "1"},
         {"__say_deathpassage__", "1"},
         {"task_inca_fillhole", "1"}});
    story.forget();

    // The final scene: the priest's dialogue, then the sign in the sky.
    story.click("inca_final_zone");
    ASSERT_EQ(game.sceneId(), "inca_final");
    EXPECT_TRUE(story.heard("INCA_PRIEST_NO2"));
    EXPECT_EQ(story.value("task_inca_godsign"), "0");
    // The altar zone stays hidden until the sign in the sky has been shown.
    EXPECT_FALSE(story.shown("inca_final_autelzone"));
    // The red1 and blue2 pair brings the eclipse and Inty, and opens the altar.
    wonder("inca_final_skyzone", "red1", "blue2");
    EXPECT_EQ(story.value("task_inca_godsign"), "1");
    EXPECT_TRUE(story.shown("inca_final_eclipse"));
    EXPECT_TRUE(story.shown("inca_final_inty_up"));
    EXPECT_TRUE(story.heard("INCA_INTY_YOUCAN2"));
    EXPECT_TRUE(story.shown("inca_final_autelzone"));

    // The altar: each thing on its place; the fifth leads on to the ending.
    story.click("inca_final_autelzone");
    ASSERT_EQ(game.sceneId(), "inca_autel");
    // Each artefact has its place, and it is not the zone of its own number; the statuette goes
    // last.
    const std::pair<const char*, const char*> places[] = {{"inv_inca_artefact1", "inca_autel_artefact3zone"},
                                                          {"inv_inca_artefact2", "inca_autel_artefact4zone"},
                                                          {"inv_inca_artefact3", "inca_autel_artefact2zone"},
                                                          {"inv_inca_artefact4", "inca_autel_artefact1zone"},
                                                          {"inv_inca_statuette", "inca_autel_statuettezone"}};
    for (const auto& [szItem, szZone] : places) {
        // The scene is checked before each placing, since the fifth leads away from the altar.
        ASSERT_EQ(game.sceneId(), "inca_autel");
        ASSERT_TRUE(game.useItemOn(szItem, szZone)) << szItem;
        // A few frames let each placing play out before the next item.
        game.frame(5);
    }
    ASSERT_TRUE(story.runUntilScene("inca_final"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "done");
    EXPECT_EQ(story.value("task_inca_universeresolved"), "1");
    // The return home is given a limit of 8000, more than any other wait in these tests.
    ASSERT_TRUE(story.runUntilScene("house_livingroom", 8000));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "backfrombeyond");
    EXPECT_TRUE(story.heard("INCA_PRIEST_DIE2"));
    EXPECT_EQ(story.value("objective_inca_sacrifice"), "1");
    // The statuette stays on the altar and is gone from the inventory.
    EXPECT_FALSE(game.hasItem("inv_inca_statuette"));
}

}  // namespace
