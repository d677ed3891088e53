// The living-room chapter played from the hall as the first chapter of the house leaves it:
// the ghost's contact, the pages and the book, the box and its eye, the piano and its jaw,
// the statuette rebuilt part by part, the eye set, the four powers and the departure to the
// Inca world; then the return from that world, the farewell and the basement key. Each test
// starts from a profile holding what the one before it ends with.
#include <gtest/gtest.h>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

class LivingChapter : public ::testing::Test {
protected:
    void expect(const char* szKey, const char* szValue) { EXPECT_EQ(living.value(szKey), szValue) << szKey; }
    // Sets a slot by clicking its shown picture until the wanted one shows.
    void setSlot(const char* szWanted, const char* szOther) {
        if (!living.shown(szWanted)) living.click(szOther);
        ASSERT_TRUE(living.shown(szWanted)) << szWanted;
    }
    // At the table: the two slots, a click on the right eye, and the way back to the room.
    void showPower(const char* szSlot1, const char* szOther1, const char* szSlot2, const char* szOther2) {
        living.click("livingroom_statuette_full");
        ASSERT_EQ(game.sceneId(), "house_livingroom_table");
        setSlot(szSlot1, szOther1);
        setSlot(szSlot2, szOther2);
        living.forget();
        ASSERT_TRUE(game.clickObject("statuette_righteye_off"));
        ASSERT_TRUE(living.runUntilScene("house_livingroom"));
        living.settle();
    }

    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story living{game};
};

TEST_F(LivingChapter, FromTheHallTheGhostThePagesTheBoxAndThePiano) {
    ASSERT_TRUE(game.startFromProfile(storytest::profile("house_hall", storytest::endOfHouseFirstChapter())));
    living.settle();

    // What the hall still holds for this chapter: the score, the brushwood, and the two
    // combinations the statuette needs.
    living.click("house_score");
    living.use("inv_house_knife", "house_hall_plant");
    living.combine("inv_house_brushwood", "inv_house_cordon");
    living.combine("inv_house_zippo_empty", "inv_house_zippo_fluid");
    for (const char* szItem : {"inv_house_score", "inv_house_brushwood_fagot", "inv_house_zippo_full"})
        ASSERT_TRUE(game.hasItem(szItem)) << szItem;

    // The ghost's contact.
    living.forget();
    living.click("house_hall_livingdooropen");
    ASSERT_EQ(game.sceneId(), "house_livingroom");
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_STATUETTETALK1"));
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_ZEZEZU_WHATWAS"));
    expect("task_house_findfirstghost", "1");
    expect("task_living_discover", "1");
    expect("objective_house_contactyumanco", "1");
    expect("objective_house_living_book", "0");
    expect("question_house_living_book_where", "0");
    expect("task_house_livingroom_placebook", "0");
    EXPECT_TRUE(living.shown("livingroom_book_ghost"));
    EXPECT_FALSE(living.shown("house_livingroom_ghost"));

    // The parts, the envelope and the six pages, which make the book.
    for (const char* szPart : {"house_statuette_part_skull", "house_statuette_part_chest", "house_statuette_part_legs",
                               "house_statuette_part_head1", "envelope_livingroom"})
        living.click(szPart);
    expect("__envelope__", "3");
    for (int i = 1; i <= 6; i++) {
        EXPECT_FALSE(game.hasItem("inv_livingroom_book")) << "after " << i - 1 << " pages";
        living.click("livingroom_page[" + std::to_string(i) + "]");
    }
    EXPECT_TRUE(game.hasItem("inv_livingroom_book"));
    EXPECT_FALSE(game.hasItem("inv_livingroom_page"));
    // With the book made, the hint page no longer asks where its pages lie but where it goes.
    expect("question_house_living_book_where", "(none)");
    expect("question_house_living_book_place", "0");

    // The box: its jigsaw opens it on the eye.
    living.click("chessboard");
    ASSERT_EQ(game.sceneId(), "house_livingroom_box");
    EXPECT_FALSE(living.shown("livingroom_bookinca_eyestatue"));
    living.forget();
    living.click("house_livingroom_boxtopclosed");
    living.cancelPuzzle();
    EXPECT_TRUE(living.heard("GLOBAL_ZEZEZU_FAILED"));
    EXPECT_EQ(living.value("task_livingroom_openbox"), "(none)");
    EXPECT_TRUE(living.shown("house_livingroom_boxtopclosed"));
    living.click("house_livingroom_boxtopclosed");
    living.winPuzzle();
    expect("task_livingroom_openbox", "1");
    EXPECT_TRUE(living.shown("house_livingroom_boxtopopen"));
    EXPECT_FALSE(living.shown("house_livingroom_boxtopclosed"));
    living.click("livingroom_bookinca_eyestatue");
    EXPECT_TRUE(game.hasItem("inv_statuette_eye"));
    living.click("back");
    ASSERT_EQ(game.sceneId(), "house_livingroom");
    EXPECT_FALSE(living.shown("chessboard")) << "the emptied box is no longer offered";

    // The piano: the poltergeist once, then the keys without the score play fragments. The
    // close-up silences the house's music.
    EXPECT_NE(game.director()->getMusic(), 0);
    living.click("piano");
    ASSERT_EQ(game.sceneId(), "house_livingroom_piano");
    EXPECT_EQ(game.director()->getMusic(), 0);
    expect("task_house_livingroom_play", "1");
    expect("task_piano_firstvisit", "1");
    expect("task_house_livingroom_playpiano", "0");
    living.click("piano_key1");
    EXPECT_EQ(game.director()->getMiniGameScene(), nullptr) << "no game before the score";

    // The score starts the game; a lost game changes nothing and a key starts it again.
    living.forget();
    ASSERT_TRUE(game.useItemOn("inv_house_score", "pianoscore_zone"));
    ASSERT_TRUE(game.runUntil([&] { return game.director()->getMiniGameScene() != nullptr; }, 600));
    expect("task_house_livingroom_scorepiano", "1");
    EXPECT_FALSE(game.hasItem("inv_house_score"));
    living.cancelPuzzle();
    EXPECT_TRUE(living.heard("GLOBAL_ZEZEZU_FAILED"));
    expect("task_house_livingroom_playpiano", "0");
    EXPECT_FALSE(living.shown("house_statuette_part_jaw"));
    ASSERT_TRUE(game.clickObject("piano_key2"));
    ASSERT_TRUE(game.runUntil([&] { return game.director()->getMiniGameScene() != nullptr; }, 600));
    living.winPuzzle();
    expect("task_house_livingroom_playpiano", "1");
    EXPECT_TRUE(living.shown("house_statuette_part_jaw"));
    living.click("house_statuette_part_jaw");
    EXPECT_TRUE(game.hasItem("inv_house_statuette_part_jaw"));
    expect("task_house_getjaw", "1");
    living.click("back");
    ASSERT_EQ(game.sceneId(), "house_livingroom");

    for (const char* szItem : {"inv_livingroom_book", "inv_statuette_eye", "inv_house_statuette_part_legs",
                               "inv_house_statuette_part_chest", "inv_house_statuette_part_jaw",
                               "inv_house_statuette_part_head1", "inv_house_statuette_part_head2",
                               "inv_house_statuette_part_skull", "inv_house_brushwood_fagot", "inv_house_zippo_full"})
        EXPECT_TRUE(game.hasItem(szItem)) << szItem;
}

// Where the first test ends: everything the statuette needs is in the inventory.
storytest::Values partsGathered() {
    storytest::Values values = storytest::endOfHouseFirstChapter();
    for (const char* szKey : {"task_living_discover", "task_livingroom_openbox", "livingroom_bookinca_eyestatue",
                              "task_house_livingroom_play", "task_house_livingroom_playpiano", "task_house_getjaw",
                              "task_house_livingroom_scorepiano"})
        values.push_back({szKey, "1"});
    values.push_back({"task_house_livingroom_placebook", "0"});
    values.push_back({"objective_house_living_book", "0"});
    for (auto& [key, value] : values)
        if (key == "__inventory__")
            value = storytest::inventory(
                {"inv_livingroom_book", "inv_statuette_eye", "inv_house_statuette_part_legs",
                 "inv_house_statuette_part_chest", "inv_house_statuette_part_jaw", "inv_house_statuette_part_head1",
                 "inv_house_statuette_part_head2", "inv_house_statuette_part_skull", "inv_house_brushwood_fagot",
                 "inv_house_zippo_full"},
                "house", 1);
    return storytest::profile("house_livingroom", values);
}

TEST_F(LivingChapter, TheBookTheEightPartsInTheirOrderAndTheEye) {
    ASSERT_TRUE(game.startFromProfile(partsGathered()));
    living.settle();
    EXPECT_TRUE(living.shown("livingroom_book_ghost"));

    // The table: nothing goes on the outline before the book, which opens the book close-up.
    living.forget();
    living.click("livingroom_book_ghost");
    ASSERT_EQ(game.sceneId(), "house_livingroom_table");
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_ZEZEZU_GHOSTSTAT"));
    expect("task_living_table_discover", "1");
    living.use("inv_livingroom_book", "bookghost");
    ASSERT_NE(game.director()->getVignette(), nullptr);
    EXPECT_EQ(game.director()->getVignette()->GetName(), "house_incabook");
    expect("task_house_livingroom_placebook", "1");
    expect("objective_house_living_book", "1");
    expect("objective_house_living_buildkapangya", "0");
    expect("objective_house_living_buildbase", "0");
    expect("task_house_livingroom_repairstatuette", "0");
    EXPECT_TRUE(living.shown("livingroom_book_page1"));
    living.click("livingroom_book_right");
    EXPECT_TRUE(living.shown("livingroom_book_page2"));
    expect("house_book_page", "1");
    living.click("back");
    EXPECT_EQ(game.director()->getVignette(), nullptr);
    ASSERT_EQ(game.sceneId(), "house_livingroom_table");
    EXPECT_TRUE(living.shown("bookfull"));
    EXPECT_TRUE(living.shown("statuetteghost"));

    // The eight parts in their order.
    for (const char* szItem : {"inv_house_statuette_part_legs", "inv_house_brushwood_fagot", "inv_house_zippo_full",
                               "inv_house_statuette_part_chest", "inv_house_statuette_part_jaw",
                               "inv_house_statuette_part_head1", "inv_house_statuette_part_head2",
                               "inv_house_statuette_part_skull"}) {
        living.use(szItem, "statuetteghost");
        EXPECT_FALSE(game.hasItem(szItem)) << szItem << " was not placed";
    }
    for (const char* szKey : {"task_house_statuette_part_legs", "task_house_statuette_wood",
                              "task_house_livingroom_statuette_part_flame", "task_house_statuette_part_chest",
                              "task_house_statuette_part_jaw", "task_house_statuette_part_head1",
                              "task_house_statuette_part_head2", "task_house_statuette_part_skull",
                              "task_house_livingroom_repairstatuette", "objective_house_living_buildbase"})
        expect(szKey, "1");
    expect("objective_house_living_buildhead", "0");
    // The eye is in the bar already: nothing asks where it is.
    expect("question_house_living_buildhead_eye", "(none)");
    // The jaw was found before the chest was placed: its question never opened.
    expect("question_house_living_buildhead_jaw", "(none)");
    expect("task_house_livingroom_lefteye", "0");
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_ZEZEZU_MISSEYE"));
    EXPECT_TRUE(living.shown("statuettefull"));
    EXPECT_TRUE(living.shown("emptyeye"));

    // The eye set: back in the room the ghost asks for the first power.
    living.forget();
    living.use("inv_statuette_eye", "emptyeye");
    ASSERT_TRUE(living.runUntilScene("house_livingroom"));
    living.settle();
    // The table sends the player back with "ask4"; once the steps of that arrival have run,
    // the code is forgotten, so a restart does not play them again.
    EXPECT_EQ(game.scene()->GetAdditionalName(), "");
    for (const char* szKey : {"task_house_livingroom_lefteye", "objective_house_living_buildhead",
                              "objective_house_living_buildkapangya", "task_obj4effect",
                              "task_house_living_comment4effects"})
        expect(szKey, "1");
    expect("question_house_living_buildhead_eye", "(none)");
    expect("task_house_kapangya4effets", "0");
    expect("objective_house_living_4powers", "0");
    expect("question_house_living_4powers_next", "0");
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT0"));
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT1"));
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_ZEZEZU_OKLETME"));
    EXPECT_TRUE(living.shown("house_livingroom_ghost"));

}

// Where the first test ends: the statuette rebuilt with both eyes, the first power asked for.
storytest::Values eyeSet() {
    storytest::Values values = storytest::endOfHouseFirstChapter();
    for (const char* szKey : {"task_living_discover", "task_house_livingroom_placebook", "task_living_table_discover",
                              "task_house_livingroom_repairstatuette", "task_house_livingroom_lefteye", "task_obj4effect",
                              "task_house_living_comment4effects", "task_livingroom_openbox",
                              "livingroom_bookinca_eyestatue", "task_house_getjaw", "task_house_livingroom_play"})
        values.push_back({szKey, "1"});
    values.push_back({"task_house_kapangya4effets", "0"});
    values.push_back({"objective_house_living_4powers", "0"});
    return storytest::profile("house_livingroom", values);
}

TEST_F(LivingChapter, TheFourPowersInTheirOrderAndTheDepartureForTheIncaWorld) {
    ASSERT_TRUE(game.startFromProfile(eyeSet()));
    living.settle();
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT1"));
    EXPECT_FALSE(living.heard("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT0")) << "the objective was already given";

    // The four powers in their order; the ghost asks for the next after each.
    showPower("statuette_symbol_red1", "statuette_symbol_blue1", "statuette_symbol_red2", "statuette_symbol_blue2");
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_EFFECT1DONE"));
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT2"));
    showPower("statuette_symbol_blue1", "statuette_symbol_red1", "statuette_symbol_red2", "statuette_symbol_blue2");
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_EFFECT2DONE"));
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT3"));
    showPower("statuette_symbol_blue1", "statuette_symbol_red1", "statuette_symbol_blue2", "statuette_symbol_red2");
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_EFFECT3DONE"));
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_YUMANCO_ASKEFFECT4"));
    for (int n = 1; n <= 3; n++) expect(("task_house_kapangya_effect" + std::to_string(n)).c_str(), "1");

    // The fourth power: the room resolves the powers and the ghost opens the way.
    living.click("livingroom_statuette_full");
    setSlot("statuette_symbol_red1", "statuette_symbol_blue1");
    setSlot("statuette_symbol_blue2", "statuette_symbol_red2");
    living.forget();
    ASSERT_TRUE(game.clickObject("statuette_righteye_off"));
    ASSERT_TRUE(living.runUntilScene("vignette_hands_inca", 12000));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "inca");
    for (const char* szLine : {"HOUSE_LIVINGROOM_EFFECT4DONE", "HOUSE_LIVINGROOM_YUMANCO_DIAL1",
                               "HOUSE_LIVINGROOM_YUMANCO_DIAL2", "HOUSE_LIVINGROOM_ZEZEZU_NOTGOD",
                               "HOUSE_LIVINGROOM_YUMANCO_DIAL3", "HOUSE_LIVINGROOM_YUMANCO_DIAL4",
                               "HOUSE_LIVINGROOM_YUMANCO_DIAL5", "LIVINGROOM_ZEZEZU_GIVEME"})
        EXPECT_TRUE(living.heard(szLine)) << szLine;
    for (const char* szKey : {"task_house_kapangya_effect4", "task_house_kapangya4effets", "objective_house_living_4powers",
                              "task_house_livingroom_effectsdone"})
        expect(szKey, "1");
    expect("task_inca_universeresolved", "(none)");
}

TEST_F(LivingChapter, BackFromTheIncaWorldTheFarewellAndTheBasementKey) {
    storytest::Values values = storytest::endOfHouseFirstChapter();
    for (const char* szKey : {"task_living_discover", "task_house_livingroom_placebook", "task_living_table_discover",
                              "task_house_livingroom_repairstatuette", "task_house_kapangya4effets",
                              "task_house_kapangya_effect1", "task_house_kapangya_effect2", "task_house_kapangya_effect3",
                              "task_house_kapangya_effect4", "task_house_livingroom_effectsdone", "task_livingroom_openbox",
                              "livingroom_bookinca_eyestatue", "task_house_getjaw", "task_house_livingroom_play",
                              "task_inca_universeresolved"})
        values.push_back({szKey, "1"});
    values = storytest::profile("house_livingroom", values);
    values.back().second = "backfrombeyond";
    ASSERT_TRUE(game.startFromProfile(values));
    living.settle(12000);
    ASSERT_EQ(game.sceneId(), "house_livingroom");
    const storytest::Farewell farewell{.lastLine = "HOUSE_LIVINGROOM_YUMANCO_BACK2",
                                       .gone = {"black", "neckless"},
                                       .gift = "livingroom_key",
                                       .item = "inv_basementkey"};
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_YUMANCO_BACK1"));
    expect("objective_house_helpnatsumi", "0");
    expect("question_house_helpnatsumi_where", "0");
    ASSERT_NO_FATAL_FAILURE(storytest::takeFarewellGift(living, farewell));
    expect("livingroom_key", "1");

    // Later visits: the heroine is done here; the key stays taken.
    storytest::revisitAfterFarewell(living, farewell, [this] {
        living.click("back");
        ASSERT_EQ(game.sceneId(), "house_hall");
        living.click("house_hall_livingdooropen");
        ASSERT_EQ(game.sceneId(), "house_livingroom");
    });
}

}  // namespace
