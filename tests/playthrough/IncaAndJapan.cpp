// The Inca world and Japan played as a player plays them: the spear and the temple door, the
// four artefacts, the sign and the altar, the way home and the farewell; the basement key,
// Nathan's second meeting, the keyhole; the basement's light, paper, charcoal, sketch and
// bonsai; Japan's lamps, bank game and tidied bedroom, and the way home to the basement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/playthrough/FrameShot.h"
#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

namespace {

// ---- the Inca world

// The statuette on the target; in its close-up each symbol is turned (a click on the shown
// one shows the other) until the pair shows, then the eye makes the wonder.
void wonder(storytest::Story& story, const std::string& target, const char* szSymbol1, const char* szSymbol2) {
    // Needs the Inca statuette held and the target in the scene; returns once the close-up has
    // closed and the story has settled.
    story.use("inv_inca_statuette", target);
    ASSERT_NE(story.closeUp(), nullptr) << "the statuette did not open on " << target;
    // Each wanted symbol is paired with its slot's other face by first letter: "blue1" with red1,
    // "red2" with blue2, so the first symbol must name slot 1 and the second slot 2.
    const std::pair<std::string, std::string> symbols[] = {
        {szSymbol1, szSymbol1[0] == 'b' ? "red1" : "blue1"},
        {szSymbol2, szSymbol2[0] == 'b' ? "red2" : "blue2"},
    };
    for (const auto& [wanted, other] : symbols) {
        const std::string shownName = "inca_statuette_symbol_" + wanted;
        // When the wanted face is hidden, the other one is up, and one click on it turns the slot;
        // the assertion fails if one click was not enough.
        if (!story.shown(shownName)) story.click("inca_statuette_symbol_" + other);
        ASSERT_TRUE(story.shown(shownName)) << shownName;
    }
    story.click("inca_statuette_eye_zone");
    // The eye starts the wonder and must close the close-up within 400; a later effect, such as
    // the door's flag, is waited for by the caller.
    ASSERT_TRUE(story.runUntil([&] { return story.closeUp() == nullptr; }, 400)) << "the close-up stayed open";
    story.settle();
}

void incaTempleDoor(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    ASSERT_EQ(game.sceneId(), "inca_mainscreen");
    // The guard keeps the door until he has his spear back.
    story.forget();
    // Before the spear is back, the statuette on the door brings the guard's refusal, looked for
    // among the lines heard since the forget.
    story.use("inv_inca_statuette", "inca_main_door");
    EXPECT_TRUE(story.heard("INCA_GUARD_REFUSE"));
    // Five spear pieces make inv_inca_spearbroken; the sixth lies behind the cube puzzle, and with
    // it the repaired spear is held.
    for (int i = 1; i <= 5; i++) story.click("inca_spear[" + std::to_string(i) + "]");
    expectItems(story, {"inv_inca_spearbroken"});
    story.click("inca_main_cubesclosed");
    winByMoves(story);
    story.click("inca_spear[6]");
    expectItems(story, {"inv_inca_spearrepaired"});
    story.forget();
    story.use("inv_inca_spearrepaired", "inca_main_guard_nospear");
    EXPECT_TRUE(story.heard("INCA_GUARD_RITUAL8"));
    // The raising wonder: the stone rises for ten seconds.
    wonder(story, "inca_main_door", "red1", "red2");
    // The door's flag is set after the wonder, not with it, so it is polled for up to 400.
    ASSERT_TRUE(story.runUntil([&] { return story.value("task_inca_opendoor") == "1"; }, 400)) << "the door stays";
    story.settle();
    saveFrame(story, "inca_open_door");
    walk(story, "to_stairs", "inca_stairs");

    expectValue(story, "task_inca_opencube", "1");
    expectValue(story, "objective_inca_spear", "1");
    expectValue(story, "objective_inca_enter", "1");
    expectValue(story, "task_inca_entertemple", "1");
}

void incaArtefacts(storytest::Story& story) {
    // The darkness wonder, blue1 with red2, must hide inca_stairs_darkness on the stairs.
    wonder(story, "inca_stairs_darkness", "blue1", "red2");
    EXPECT_FALSE(story.shown("inca_stairs_darkness"));
    // The two stairs frescoes: for f = 2, the pieces inca_fresco2_piece[1..5] give
    // inv_inca_fresco2repaired, placed on inca_stairsfresco2_zone, whose puzzle gives
    // inca_artefact2.
    for (int f = 1; f <= 2; f++) {
        for (int i = 1; i <= 5; i++)
            story.click("inca_fresco" + std::to_string(f) + "_piece[" + std::to_string(i) + "]");
        story.use("inv_inca_fresco" + std::to_string(f) + "repaired", "inca_stairsfresco" + std::to_string(f) + "_zone");
        winByMoves(story);
        story.click("inca_artefact" + std::to_string(f));
    }
    walk(story, "to_passage", "inca_passage");
    // The far cartouche lies beyond the hole until the earthquake fills it.
    wonder(story, "inca_passage_blocks_ceiling", "blue1", "blue2");
    // The blocks wonder must show inca_final_zone, the way on to the altar that is used after the
    // artefacts.
    ASSERT_TRUE(story.shown("inca_final_zone"));
    story.forget();
    // The cartouches go onto fresco zones 3 and 4: for f = 1, inca_cartouche1_ground gives
    // inv_inca_cartouche1 for inca_stairsfresco3_zone, and its puzzle gives inca_artefact3.
    for (int f = 1; f <= 2; f++) {
        story.click("inca_cartouche" + std::to_string(f) + "_ground");
        story.use("inv_inca_cartouche" + std::to_string(f), "inca_stairsfresco" + std::to_string(f + 2) + "_zone");
        winByMoves(story);
        story.click("inca_artefact" + std::to_string(f + 2));
    }
    EXPECT_TRUE(story.heard("INCA_YUMANCO_GOTALL"));

    expectValue(story, "task_inca_stairslight", "1");
    expectValue(story, "task_inca_fillhole", "1");
    expectValue(story, "objective_inca_4artefacts", "1");
    expectItems(story, {"inv_inca_artefact1", "inv_inca_artefact2", "inv_inca_artefact3", "inv_inca_artefact4"});
}

void incaAltarAndHome(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    walk(story, "inca_final_zone", "inca_final");
    // The sky wonder, red1 with blue2, sets task_inca_godsign, and the eclipse is kept in a frame.
    wonder(story, "inca_final_skyzone", "red1", "blue2");
    expectValue(story, "task_inca_godsign", "1");
    saveFrame(story, "inca_eclipse");
    walk(story, "inca_final_autelzone", "inca_autel");
    // The altar's zones take the artefacts crosswise: artefact1 on zone 3, 2 on 4, 3 on 2 and 4 on
    // 1.
    const std::pair<const char*, const char*> places[] = {{"inv_inca_artefact1", "inca_autel_artefact3zone"},
                                                          {"inv_inca_artefact2", "inca_autel_artefact4zone"},
                                                          {"inv_inca_artefact3", "inca_autel_artefact2zone"},
                                                          {"inv_inca_artefact4", "inca_autel_artefact1zone"}};
    for (const auto& [szItem, szZone] : places) story.use(szItem, szZone);
    // The statuette last: the priest's end and the way home follow by themselves.
    story.forget();
    // Used through the driver and waited for by scene for up to 8000; the longer settle lets the
    // priest's and the ghost's lines be spoken before they are checked.
    ASSERT_TRUE(game.useItemOn("inv_inca_statuette", "inca_autel_statuettezone"));
    ASSERT_TRUE(story.runUntilScene("house_livingroom", 8000)) << "still in " << game.sceneId();
    story.settle(12000);
    EXPECT_TRUE(story.heard("INCA_PRIEST_DIE2"));
    EXPECT_TRUE(story.heard("HOUSE_LIVINGROOM_YUMANCO_BACK2"));

    expectValue(story, "task_inca_universeresolved", "1");
    expectValue(story, "objective_inca_sacrifice", "1");
    // objective_house_helpnatsumi opens at "0", and the basement key now lies in the living room.
    expectValue(story, "objective_house_helpnatsumi", "0");
    expectItems(story, {"inv_inca_statuette"}, false);
    EXPECT_TRUE(story.shown("livingroom_key"));
}

// ---- the house between the two worlds

void basementKeyAndKeyhole(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    story.click("livingroom_key");
    expectItems(story, {"inv_basementkey"});
    // Forgetting before leaving the living room lets the hall's second meeting with Nathan be
    // checked as brought by this walk.
    story.forget();
    walk(story, "back", "house_hall");
    EXPECT_TRUE(story.heard("HALL_NATHAN_MEET2_3")) << "no second meeting in the hall";
    walk(story, "corridor", "corridor");
    if (story.shown("envelope_corridor")) story.click("envelope_corridor");
    // The rag and the bulb the basement's light needs, unless they were taken on the way here.
    if (!game.hasItem("inv_house_basement_rag")) {
        walk(story, "kitchen", "kitchen");
        story.click("basement_rag");
        walk(story, "back", "corridor");
    }
    if (!game.hasItem("inv_house_basement_bulb")) {
        walk(story, "closet", "closet");
        story.click("basement_bulb");
        walk(story, "back", "corridor");
    }
    // The door is locked: the key shows the keyhole, where the ghost speaks after a moment.
    story.click("stairsdown");
    EXPECT_EQ(game.sceneId(), "corridor") << "the locked door let the player through";
    story.use("inv_basementkey", "stairsdown");
    ASSERT_EQ(game.sceneId(), "keyhole");
    // The ghost's line comes a moment after the keyhole opens; it is polled for up to 200 before
    // the key turns.
    ASSERT_TRUE(story.runUntil([&] { return story.heard("HOUSE_BASEMENTKEYHOLE_NATSUMI_GOAWAY"); }, 200));
    story.settle();
    story.use("inv_basementkey", "keyhole");
    ASSERT_EQ(game.sceneId(), "stairsdown");

    expectValue(story, "task_meetnathan2", "1");
    expectValue(story, "task_house_basement_psycho", "1");
    expectValue(story, "task_house_basement_opendoor", "1");
    expectItems(story, {"inv_basementkey"}, false);
    expectItems(story, {"inv_house_basement_rag"});
    expectItems(story, {"inv_house_basement_bulb"});
}

void basementLightAndThings(storytest::Story& story) {
    story.forget();
    walk(story, "basement", "basement");
    EXPECT_TRUE(story.heard("HOUSE_BASEMENT_NATSUMI_LETME"));
    // The rag on the broken bulb, then the new bulb in the empty socket, make ready the light that
    // the switch turns on.
    story.use("inv_house_basement_rag", "bulbbroken");
    story.use("inv_house_basement_bulb", "nobulb");
    story.forget();
    story.click("switch");
    EXPECT_TRUE(story.heard("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE"));
    story.click("envelope_basement");
    story.click("basement_toolboxclosed");
    story.click("basement_hammer");
    story.use("inv_house_basement_hammer", "basement_vase");
    // Of these four things, the paper and the broken grip are used later, the grip only once it is
    // mended with the grid's bolt.
    for (const char* szThing : {"basement_paper", "basement_screwdriver", "basement_grip", "basement_coalbucketup"})
        story.click(szThing);
    walk(story, "basement_gridclosed", "basement_grid");
    // The screwdriver opens the grid's puzzle; behind it lie the bolt and the charcoal.
    story.use("inv_house_basement_screwdriver", "basement_grid_gridclosed");
    winByMoves(story);
    story.click("basement_grid_bolt");
    story.click("basement_grid_charcoal");
    walk(story, "basement", "basement");
    // The bolt mends the broken grip into inv_house_basement_grip, checked as held below with the
    // paper and the charcoal.
    story.combine("inv_house_basement_bolt", "inv_house_basement_gripbroken");

    expectValue(story, "task_house_basement_light", "1");
    expectValue(story, "objective_house_basementlight", "1");
    expectValue(story, "objective_house_basementgrid", "1");
    expectValue(story, "__envelope__", "4");
    expectItems(story, {"inv_house_basement_paper", "inv_house_basement_grid_charcoal", "inv_house_basement_grip"});
    saveFrame(story, "basement_lit");
}

void basementSketchAndBonsai(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    // The ghost hides between her words: an item held out to her hiding place brings her up.
    story.use("inv_house_basement_paper", "basement_ghosthidden");
    // The paper held out to her hiding place must bring the ghost up.
    ASSERT_TRUE(story.shown("basement_ghostup"));
    story.use("inv_house_basement_paper", "basement_ghostup");
    // Giving her the paper can send her back into hiding; a click on the hiding place brings her
    // up again for the charcoal.
    if (!story.shown("basement_ghostup")) story.click("basement_ghosthidden");
    story.forget();
    story.use("inv_house_basement_grid_charcoal", "basement_ghostup");
    EXPECT_TRUE(story.heard("HOUSE_BASEMENT_ZEZEZU_SHEDRAW2"));
    story.click("basement_sketch");
    story.forget();
    // The grip on the bonsai opens its puzzle; once it is won, the way to Japan follows by itself
    // and is waited for up to 8000.
    story.use("inv_house_basement_grip", "basement_bonzai");
    winByMoves(story);
    ASSERT_TRUE(story.runUntilScene("japan_mainscreen", 8000)) << "still in " << game.sceneId();
    story.settle();
    EXPECT_TRUE(story.heard("HOUSE_BASEMENT_NATSUMI_HELPME"));

    expectValue(story, "task_house_basement_bonzai", "1");
    expectValue(story, "objective_house_bonzai", "1");
    expectValue(story, "objective_house_helpnatsumi", "1");
    expectValue(story, "task_japan_prologcompleted", "1");
    expectValue(story, "objective_japan_findbedroom", "0");
}

// ---- Japan

void japanLampsAndBank(storytest::Story& story) {
    walk(story, "to_garden", "japan_garden");
    walk(story, "japan_bedroomzone", "japan_bedroom");
    // The messy torch is taken from the bedroom first, then lit at the garden's lamp once the
    // garden puzzle is won.
    story.click("japan_torch_messy");
    walk(story, "back", "japan_garden");
    story.click("japan_gardenzone");
    winByMoves(story);
    story.use("inv_japan_torchoff", "lamp_zone_lit");
    expectItems(story, {"inv_japan_torchon"});
    walk(story, "back", "japan_mainscreen");
    // The lit torch goes to the main screen's three lamps before the bank game is played through
    // bankzone.
    for (const char* szLamp : {"japan_mainscreen_lamp1_zone", "japan_mainscreen_lamp2", "japan_mainscreen_lamp3_zone"})
        story.use("inv_japan_torchon", szLamp);
    story.click("bankzone");
    winByMoves(story);
    story.click("japan_mainscreen_candlelamp");
    story.click("japan_leaves_messy");

    expectValue(story, "task_japan_garden", "1");
    expectValue(story, "task_japan_revealbank", "1");
    expectValue(story, "task_japan_resolvebank", "1");
    expectItems(story, {"inv_japan_candlelamp"});
    expectItems(story, {"inv_japan_leaves"});
}

void japanBedroomAndHome(storytest::Story& story) {
    gamedriver::GameDriver& game = story.game();
    walk(story, "to_garden", "japan_garden");
    walk(story, "japan_bedroomzone", "japan_bedroom");
    // Tidying is left to storytest::tidyJapanBedroom, with winByMoves passed for it to call;
    // ASSERT_NO_FATAL_FAILURE stops here if it failed.
    ASSERT_NO_FATAL_FAILURE(storytest::tidyJapanBedroom(story, [&story] { winByMoves(story); }));
    saveFrame(story, "japan_bedroom");
    // The torch set back last: the room is tidy, Atsuhito says farewell and the way leads home.
    story.forget();
    // The torch set back through the driver leaves Japan: the return to the basement is waited for
    // up to 12000, and the farewell lines get a longer settle.
    ASSERT_TRUE(game.useItemOn("inv_japan_torchon", "torchzone"));
    ASSERT_TRUE(story.runUntilScene("basement", 12000)) << "still in " << game.sceneId();
    story.settle(12000);
    EXPECT_TRUE(story.heard("JAPAN_ATSUHITO_EPILOG5"));
    EXPECT_TRUE(story.heard("JAPAN_NATSUMI_HOUSEEPILOG3"));

    expectValue(story, "task_japan_tidy", "1");
    expectValue(story, "objective_japan_tiny", "1");
    expectValue(story, "task_japan_universeresolved", "1");
    expectValue(story, "task_freeghost_done_japan", "1");
    expectValue(story, "objective_house_freemurray", "0");
    // The rope now shows in the basement, and objective_house_freemurray opens at "0".
    EXPECT_TRUE(story.shown("basement_rope"));
    expectItems(story, {"inv_japan_torchon"}, false);
}

}  // namespace

void playIncaAndJapan(storytest::Story& story) {
    using Step = void (*)(storytest::Story&);
    struct Chapter {
        const char* szName;
        std::vector<Step> steps;
    };
    const Chapter chapters[] = {
        {"Inca: the spear and the temple door", {incaTempleDoor}},
        {"Inca: the stairs, the passage and the artefacts", {incaArtefacts}},
        {"Inca: the sign, the altar and the way home", {incaAltarAndHome}},
        {"House: the basement key, Nathan and the keyhole", {basementKeyAndKeyhole}},
        {"Basement: the light, the sketch and the bonsai", {basementLightAndThings, basementSketchAndBonsai}},
        {"Japan: the lamps, the bank and the tidy bedroom", {japanLampsAndBank, japanBedroomAndHome}},
    };
    for (const Chapter& part : chapters) {
        chapter(story, part.szName);
        for (Step step : part.steps) {
            step(story);
            // A fatal failure returns only from its step, so the run stops here before a later
            // step starts from a wrong scene.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    ASSERT_EQ(story.game().sceneId(), "basement");
}

}  // namespace playthrough
