// The basement chapter through the driver: the keyhole, the light, the items, the grid's
// puzzle, the ghost's drawing, the bonsai and the passage to Japan; back from Japan the
// farewell and the rope.
#include <gtest/gtest.h>

#include "engine/app/KGame.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

class Basement : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::storyFrames(50)};
    storytest::Story rooms{game};
};

TEST_F(Basement, KeyholeSpeaksOnceThenTheKeyOpensTheDoor) {
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen(
        "corridor", {{"__inventory__", storytest::inventory({"inv_basementkey"}, "house", 1)}})));
    rooms.settle();
    rooms.use("inv_basementkey", "stairsdown");
    ASSERT_EQ(game.sceneId(), "keyhole");
    EXPECT_TRUE(storytest::murmurPlaying("japan")) << "the murmur loops from the entry";
    // The first words wait three seconds.
    game.runFor(2500, 50);
    EXPECT_EQ(rooms.value("task_house_basement_psycho"), "(none)");
    ASSERT_TRUE(rooms.runUntilHeard("HOUSE_BASEMENTKEYHOLE_NATSUMI_GOAWAY", 120));
    rooms.settle();
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENTKEYHOLE_NATSUMI_SOGO"));
    EXPECT_EQ(rooms.value("task_house_basement_psycho"), "1");
    EXPECT_FALSE(rooms.shown("eye"));

    rooms.forget();
    rooms.click("keyhole");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENTKEYHOLE_NATSUMI_ISAID"));
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENTKEYHOLE_ZEZEZU_OUPS"));
    EXPECT_FALSE(rooms.heard("HOUSE_BASEMENTKEYHOLE_NATSUMI_GOAWAY"));

    rooms.use("inv_basementkey", "keyhole");
    ASSERT_TRUE(game.runUntilScene("stairsdown"));
    EXPECT_EQ(rooms.value("task_house_basement_opendoor"), "1");
    EXPECT_EQ(rooms.value("task_house_basement_light"), "0");
    EXPECT_FALSE(game.hasItem("inv_basementkey"));
    EXPECT_FALSE(storytest::murmurPlaying("japan")) << "the murmur stays behind the door";
}

TEST_F(Basement, KeyholeSeenAgainGivesOnlyTheShortRefusal) {
    ASSERT_TRUE(
        game.startFromProfile(storytest::profileTutorialSeen("keyhole", {{"task_house_basement_psycho", "1"}})));
    game.runFor(5000, 50);
    rooms.settle();
    EXPECT_FALSE(rooms.heard("HOUSE_BASEMENTKEYHOLE_NATSUMI_GOAWAY"));
    rooms.click("keyhole");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENTKEYHOLE_NATSUMI_ISAID"));
}

// The room's first part: the light, its things and the grid's puzzle.
TEST_F(Basement, FromTheDarkToTheThingsBehindTheGrid) {
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen(
        "stairsdown",
        {{"task_house_basement_opendoor", "1"},
         {"task_house_basement_light", "0"},
         {"objective_house_helpnatsumi", "0"},
         {"question_house_helpnatsumi_where", "0"},
         {"__inventory__", storytest::inventory({"inv_house_basement_rag", "inv_house_basement_bulb"}, "house", 1)}})));
    rooms.click("basement");
    ASSERT_EQ(game.sceneId(), "basement");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_NATSUMI_LETME"));
    EXPECT_EQ(rooms.value("objective_house_basementlight"), "0");
    EXPECT_EQ(rooms.value("question_house_helpnatsumi_where"), "(none)");
    EXPECT_EQ(rooms.value("question_house_helpnatsumi_nextpaper"), "0");
    EXPECT_TRUE(rooms.shown("darkness"));
    EXPECT_TRUE(rooms.shown("basement_ghosthidden"));

    // The light: the switch alone, the bulb over the broken one, the rag, the bulb, the switch.
    rooms.forget();
    rooms.click("switch");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_ZEZEZU_BULBBROK"));
    rooms.use("inv_house_basement_bulb", "bulbbroken");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_ZEZEZU_IMPOBULB"));
    rooms.use("inv_house_basement_rag", "bulbbroken");
    EXPECT_TRUE(rooms.shown("nobulb"));
    rooms.use("inv_house_basement_bulb", "nobulb");
    EXPECT_TRUE(rooms.shown("bulboff"));
    rooms.forget();
    rooms.click("switch");
    EXPECT_EQ(rooms.value("task_house_basement_light"), "1");
    EXPECT_EQ(rooms.value("objective_house_basementlight"), "1");
    EXPECT_EQ(rooms.value("task_house_basement_natsumineed"), "0");
    EXPECT_TRUE(rooms.shown("bulbon"));
    EXPECT_FALSE(rooms.shown("darkness"));
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_ZEZEZU_DRAWING"));
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE"));
    EXPECT_EQ(rooms.value("task_house_basement_givepaper"), "0");
    EXPECT_NE(rooms.value("__diary__").find("DIARY_BASEMENT1"), std::string::npos);

    // The things of the room: the toolbox's hammer breaks the vase over the paper.
    EXPECT_FALSE(rooms.shown("basement_hammer")) << "the hammer lies in the shut toolbox";
    EXPECT_FALSE(rooms.shown("basement_paper")) << "the paper lies under the vase";
    rooms.click("basement_toolboxclosed");
    rooms.click("basement_hammer");
    rooms.use("inv_house_basement_hammer", "basement_vase");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_VASEBROKEN_INFO"));
    rooms.click("basement_paper");
    rooms.click("basement_screwdriver");
    rooms.click("basement_grip");
    rooms.click("basement_coalbucketup");
    EXPECT_TRUE(rooms.shown("basement_coalbucketdown"));
    for (const char* szItem : {"inv_house_basement_paper", "inv_house_basement_screwdriver",
                               "inv_house_basement_gripbroken"})
        EXPECT_TRUE(game.hasItem(szItem)) << szItem;
    rooms.forget();
    rooms.use("inv_house_basement_gripbroken", "basement_bonzai");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_ZEZEZU_CANNOTWRIST"));

    // The grid: the screw puzzle, then the bolt and the charcoal behind it.
    rooms.click("basement_gridclosed");
    ASSERT_EQ(game.sceneId(), "basement_grid");
    EXPECT_EQ(rooms.value("objective_house_basementgrid"), "0");
    EXPECT_FALSE(rooms.shown("basement_grid_bolt"));
    rooms.use("inv_house_basement_screwdriver", "basement_grid_gridclosed");
    rooms.winPuzzle();
    EXPECT_EQ(rooms.value("task_house_basement_opengrid"), "1");
    EXPECT_EQ(rooms.value("objective_house_basementgrid"), "1");
    EXPECT_FALSE(game.hasItem("inv_house_basement_screwdriver"));
    rooms.click("basement_grid_bolt");
    rooms.click("basement_grid_charcoal");
    rooms.click("basement");
    ASSERT_EQ(game.sceneId(), "basement");
    EXPECT_TRUE(rooms.shown("basement_gridopen"));
    rooms.combine("inv_house_basement_bolt", "inv_house_basement_gripbroken");
    EXPECT_TRUE(game.hasItem("inv_house_basement_grip"));
    EXPECT_TRUE(game.hasItem("inv_house_basement_grid_charcoal"));
}

// The ghost's part, from a profile that holds what the room gave: paper and charcoal, the
// drawing, the bonsai and the passage.
TEST_F(Basement, TheGhostDrawsTheModelAndTheBonsaiOpensThePassage) {
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen(
        "basement",
        {{"task_house_basementvisit", "1"},
         {"task_house_basement_light", "1"},
         {"task_house_meetnatsumi", "1"},
         {"task_house_basement_natsumineed", "0"},
         {"task_house_basement_givepaper", "0"},
         {"task_house_basement_givecharcoal", "0"},
         {"objective_house_helpnatsumi", "0"},
         {"question_house_helpnatsumi_what", "0"},
         {"question_house_helpnatsumi_nextpaper", "0"},
         {"__inventory__", storytest::inventory({"inv_house_basement_paper", "inv_house_basement_grid_charcoal",
                                                 "inv_house_basement_grip"},
                                                "house", 1)}})));
    rooms.settle();
    rooms.forget();
    rooms.use("inv_house_basement_grip", "basement_bonzai");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_ZEZEZU_INEEDMODEL"));
    EXPECT_EQ(game.director()->getMiniGameScene(), nullptr);

    // Paper and charcoal to the ghost; she draws the model.
    rooms.use("inv_house_basement_paper", "basement_ghosthidden");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_NATSUMI_DOYOUWANT2GIVE"));
    ASSERT_TRUE(rooms.shown("basement_ghostup"));
    rooms.use("inv_house_basement_paper", "basement_ghostup");
    EXPECT_EQ(rooms.value("question_house_helpnatsumi_nextcharcoal"), "0");
    if (!rooms.shown("basement_ghostup")) rooms.click("basement_ghosthidden");
    rooms.use("inv_house_basement_grid_charcoal", "basement_ghostup");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_ZEZEZU_SHEDRAW2"));
    EXPECT_EQ(rooms.value("task_house_basement_natsumineed"), "1");
    EXPECT_EQ(rooms.value("objective_house_bonzai"), "0");
    EXPECT_EQ(rooms.value("question_house_helpnatsumi_nextcharcoal"), "(none)");
    rooms.click("basement_sketch");
    ASSERT_TRUE(game.hasItem("inv_house_basement_sketch"));

    // The bonsai, and the passage.
    rooms.use("inv_house_basement_grip", "basement_bonzai");
    ASSERT_NE(game.director()->getMiniGameScene(), nullptr);
    ASSERT_TRUE(game.winMiniGameBySkip());
    ASSERT_TRUE(rooms.runUntilScene("vignette_hands_japan"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "japan");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_NATSUMI_HELPME"));
    EXPECT_EQ(rooms.value("task_house_basement_bonzai"), "1");
    EXPECT_EQ(rooms.value("task_japan_prologcompleted"), "1");
    EXPECT_EQ(rooms.value("objective_house_bonzai"), "1");
    EXPECT_EQ(rooms.value("objective_house_helpnatsumi"), "1");
    EXPECT_FALSE(game.hasItem("inv_house_basement_grip"));
    EXPECT_FALSE(game.hasItem("inv_house_basement_sketch"));
    EXPECT_FALSE(storytest::murmurPlaying("japan"));
}

// A player who left between the bonsai and the passage is sent on.
TEST_F(Basement, AfterTheBonsaiTheNextEntrySendsThePlayerToJapan) {
    ASSERT_TRUE(
        game.startFromProfile(storytest::profileTutorialSeen("stairsdown", {{"task_house_basementvisit", "1"},
                                                                            {"task_house_basement_light", "1"},
                                                                            {"task_house_basement_bonzai", "1"},
                                                                            {"task_japan_prologcompleted", "1"}})));
    rooms.click("basement");
    ASSERT_TRUE(rooms.runUntilScene("vignette_hands_japan"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "japan");
}

TEST_F(Basement, BackFromJapanTheGhostSaysFarewellAndLeavesTheRope) {
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen("basement",
                                                                     {{"task_house_basementvisit", "1"},
                                                                      {"task_house_basement_light", "1"},
                                                                      {"task_house_basement_bonzai", "1"},
                                                                      {"task_japan_prologcompleted", "1"},
                                                                      {"task_japan_universeresolved", "1"}},
                                                                     "backfrombeyond")));
    rooms.settle();
    const storytest::Farewell farewell{.lastLine = "JAPAN_NATSUMI_HOUSEEPILOG3",
                                       .world = "japan",
                                       .gone = {"basement_ghosthidden", "black"},
                                       .gift = "basement_rope",
                                       .item = "inv_house_rope",
                                       .firstLine = "JAPAN_NATSUMI_HOUSEEPILOG1"};
    EXPECT_EQ(rooms.value("objective_house_freemurray"), "0");
    EXPECT_EQ(rooms.value("question_house_freemurray_where"), "0");
    ASSERT_NO_FATAL_FAILURE(storytest::takeFarewellGift(rooms, farewell));

    // Entered again, the room is done and says so; nothing of the farewell repeats.
    storytest::revisitAfterFarewell(rooms, farewell, [this] {
        rooms.enter("stairsdown");
        rooms.click("basement");
    });
}

TEST_F(Basement, TheGhostHidesTenSecondsAfterSheCameUp) {
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen(
        "basement",
        {{"task_house_basementvisit", "1"}, {"task_house_basement_light", "1"}, {"task_house_meetnatsumi", "1"}})));
    rooms.settle();
    ASSERT_TRUE(game.clickObject("basement_ghosthidden"));
    game.runFor(3000);
    ASSERT_TRUE(rooms.shown("basement_ghostup"));
    game.runFor(5000);
    EXPECT_TRUE(rooms.shown("basement_ghostup"));
    game.runFor(3000);
    rooms.settle();
    EXPECT_FALSE(rooms.shown("basement_ghostup"));
    EXPECT_TRUE(rooms.shown("basement_ghosthidden"));
}

// Leaving in the middle of a ghost's line leaves no murmur playing.
TEST_F(Basement, LeavingDuringAGhostLineStopsTheMurmur) {
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen(
        "basement",
        {{"task_house_basementvisit", "1"}, {"task_house_basement_light", "1"}, {"task_house_meetnatsumi", "1"}})));
    rooms.settle();
    ASSERT_TRUE(game.clickObject("basement_ghosthidden"));
    ASSERT_TRUE(rooms.runUntilHeard("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE"));
    ASSERT_TRUE(storytest::murmurPlaying("japan"));
    game.director()->GoToScene("stairsdown", "", false);
    ASSERT_TRUE(game.runUntilScene("stairsdown"));
    game.frame(5);
    EXPECT_FALSE(storytest::murmurPlaying("japan"));
}

// The inventory bar names the hovered item from the strings table: every thing the basement
// and its grid give has a name there (the bar showed "Unknown item" for them).
TEST_F(Basement, EveryItemTheRoomGivesHasAName) {
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen("stairsdown", {})));
    for (const char* szItem : {"inv_house_basement_hammer", "inv_house_basement_paper", "inv_house_basement_screwdriver",
                               "inv_house_basement_gripbroken", "inv_house_basement_bolt", "inv_house_basement_grip",
                               "inv_house_basement_grid_charcoal", "inv_house_basement_sketch", "inv_house_rope"})
        EXPECT_NE(g_lpGame->getString(szItem), nullptr) << szItem;
}

// ---- A player holds the paper out to Natsumi when she asks for it, or at once again after she
// turned an item down: she takes it, whatever line she is saying.

// Where she is drawn: the picture of her that is shown.
std::string natsumi(storytest::Story& rooms) {
    return rooms.shown("basement_ghostup") ? "basement_ghostup" : "basement_ghosthidden";
}
void offer(gamedriver::GameDriver& game, storytest::Story& rooms, const char* szItem) {
    ASSERT_TRUE(game.useItemOn(szItem, natsumi(rooms))) << szItem;
}
// The basement lit or not, the paper and the screwdriver in the bar, nothing given yet.
void startIn(gamedriver::GameDriver& game, storytest::Story& rooms, storytest::Values values) {
    values.push_back({"task_house_basementvisit", "1"});
    values.push_back({"task_house_basement_givepaper", "0"});
    values.push_back({"task_house_basement_givecharcoal", "0"});
    values.push_back({"objective_house_helpnatsumi", "0"});
    values.push_back({"question_house_helpnatsumi_nextpaper", "0"});
    const char* szItems[] = {"inv_house_basement_paper", "inv_house_basement_screwdriver"};
    values.push_back({"__inventory__", storytest::inventory({szItems[0], szItems[1]}, "house", 1)});
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen("basement", values)));
    rooms.settle();
    game.runUntil([&] { return game.director()->isIHMShown(); }, 300);
}

// The first look: the light comes on, she comes up and asks; the paper held out during her
// question is taken.
TEST_F(Basement, ThePaperHeldOutDuringHerFirstQuestionIsTaken) {
    ASSERT_NO_FATAL_FAILURE(
        startIn(game, rooms, {{"task_house_basement_changebulb", "1"}, {"task_house_basement_light", "0"}}));
    ASSERT_TRUE(game.clickObject("switch"));
    ASSERT_TRUE(rooms.runUntilHeard("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE"));
    ASSERT_TRUE(rooms.speaking("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE"));
    offer(game, rooms, "inv_house_basement_paper");
    rooms.settle();
    EXPECT_EQ(rooms.value("task_house_basement_givepaper"), "1");
    EXPECT_TRUE(rooms.heard("HOUSE_BASEMENT_NATSUMI_THANKYOU"));
    EXPECT_FALSE(game.hasItem("inv_house_basement_paper"));
}

// Held out to her while she hides, an item brings her up asking and goes back to the bar; the
// paper held out again at once, during her question, is taken. So is the paper held out at
// once after she turned down another item.
TEST(BasementGiving, ThePaperHeldOutAgainAtOnceAfterARefusalIsTaken) {
    const struct {
        const char* szFirst;    // the item held out first
        const char* szRefusal;  // what she says to it
        bool bUpFirst;          // she was clicked up before
    } kCases[] = {
        {"inv_house_basement_paper", "HOUSE_BASEMENT_NATSUMI_DOYOUWANT2GIVE", false},
        {"inv_house_basement_screwdriver", "HOUSE_BASEMENT_NATSUMI_IDONTNEED", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.szFirst) + " first, refused with " + c.szRefusal);
        gamedriver::GameDriver game{storytest::storyFrames(50)};
        storytest::Story rooms{game};
        ASSERT_NO_FATAL_FAILURE(
            startIn(game, rooms, {{"task_house_basement_light", "1"}, {"task_house_meetnatsumi", "1"}}));
        if (c.bUpFirst) {
            ASSERT_TRUE(game.clickObject("basement_ghosthidden"));
            ASSERT_TRUE(rooms.runUntilHeard("HOUSE_BASEMENT_NATSUMI_DOYOUHAVE"));
        }
        offer(game, rooms, c.szFirst);
        ASSERT_TRUE(rooms.runUntilHeard(c.szRefusal));
        ASSERT_TRUE(rooms.speaking(c.szRefusal));
        EXPECT_TRUE(game.hasItem(c.szFirst));
        offer(game, rooms, "inv_house_basement_paper");
        rooms.settle();
        EXPECT_EQ(rooms.value("task_house_basement_givepaper"), "1");
        EXPECT_FALSE(game.hasItem("inv_house_basement_paper"));
    }
}

}  // namespace
