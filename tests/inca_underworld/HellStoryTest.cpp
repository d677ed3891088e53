// The underworld played through from its main screen: Seth, the items and their
// combinations, the three souls and Richard's, the ferryman's coin, the crossing and the door
// game back to the attic.
#include <gtest/gtest.h>

#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Story;

// Each test gets a fresh GameDriver built with storytest::longFrames() and a Story over it; the
// two helpers below act through that same story, so what they hear and see counts for the test
// that calls them.
class HellStory : public ::testing::Test {
protected:
    // Clicks the objects one after another in the order given; the cane pieces later add up to
    // inv_hell_item_cane_full only once all three have been clicked across the scenes.
    void take(std::initializer_list<const char*> objects) {
        for (const char* szObject : objects) story.click(szObject);
    }
    // The soul the calling place brings, given its three offerings.
    void saveSoul(int nSoul, std::initializer_list<const char*> offerings) {
        // The soul's object name, e.g. nSoul 2 gives "hell_vale_soul_2"; the saved flag below is
        // built the same way.
        const std::string soul = "hell_vale_soul_" + std::to_string(nSoul);
        // Forgetting first means NEWSOUL and DONE must come from this soul, not from a line heard
        // for the one before.
        story.forget();
        story.click("hell_vale_hands_zone");
        EXPECT_TRUE(story.shown(soul)) << soul;
        EXPECT_TRUE(story.heard("HELL_ZEZEZU_NEWSOUL"));
        // The offerings go in the order given; only after the last does the soul say
        // HELL_SOUL_DONE and vanish.
        for (const char* szItem : offerings) story.use(szItem, soul);
        EXPECT_TRUE(story.heard("HELL_SOUL_DONE")) << soul;
        EXPECT_FALSE(story.shown(soul));
        EXPECT_EQ(story.value(("task_hell_savesoul_" + std::to_string(nSoul)).c_str()), "1");
    }

    // game is declared before story because members are built in declaration order and story is
    // built from game.
    gamedriver::GameDriver game{storytest::longFrames()};
    Story story{game};
};

TEST_F(HellStory, FromTheArrivalToTheAttic) {
    story.start("hell_mainscreen", {});
    EXPECT_TRUE(story.heard("HELL_ZEZEZU_ARRIVAL"));
    EXPECT_TRUE(story.heard("HELL_SETH_HELP"));
    EXPECT_TRUE(story.shown("hell_mainscreen_seth"));
    EXPECT_EQ(story.value("task_hell_foundrichard"), "0");
    EXPECT_EQ(story.value("question_hell_escape_soul"), "0");
    // The cane's pieces lie in three scenes: [1] here, [3] by the Styx, [2] in the vale.
    take({"hell_knife", "hell_item_crow", "hell_item_beetle", "hell_item_hourglass", "hell_item_cane[1]"});

    story.click("to_styx");
    ASSERT_EQ(game.sceneId(), "hell_styx");
    EXPECT_EQ(story.value("objective_hell_styx"), "0");
    take({"hell_stone", "hell_sand", "hell_sling_rope", "hell_item_clover", "hell_item_cane[3]"});
    story.click("back");

    story.click("to_vale");
    ASSERT_EQ(game.sceneId(), "hell_vale");
    take({"hell_item_heart", "hell_item_butterfly", "hell_sling_stick", "hell_item_cane[2]"});
    EXPECT_TRUE(game.hasItem("inv_hell_item_cane_full"));
    story.use("inv_hell_knife", "hell_item_eyeball");
    EXPECT_TRUE(game.hasItem("inv_hell_item_eyeball"));
    // The order matters: rope and stick make inv_hell_sling, which the stone then arms.
    story.combine("inv_hell_sling_rope", "inv_hell_sling_stick");
    story.combine("inv_hell_stone", "inv_hell_sling");
    story.combine("inv_hell_sand", "inv_hell_item_hourglass_empty");
    ASSERT_TRUE(game.hasItem("inv_hell_sling_armed"));
    ASSERT_TRUE(game.hasItem("inv_hell_item_hourglass_full"));
    story.click("back");

    // The lemon shot down, ripened in the smoke.
    story.use("inv_hell_sling_armed", "hell_item_lemon_hangon");
    EXPECT_EQ(story.value("task_hell_falllemon"), "1");
    // The shot sets task_hell_falllemon but leaves the lemon to be picked up here before it can
    // ripen in the vale's smoke.
    story.click("hell_lemon");
    story.click("to_vale");
    story.use("inv_hell_lemon", "hell_smoke");
    EXPECT_TRUE(game.hasItem("inv_hell_item_fruit"));

    // The souls come one at a time, so they are saved in the order 1, 2, 3, each with its own
    // three offerings.
    saveSoul(1, {"inv_hell_item_heart", "inv_hell_item_clover", "inv_hell_item_beetle"});
    saveSoul(2, {"inv_hell_item_eyeball", "inv_hell_item_crow", "inv_hell_item_hourglass_full"});
    saveSoul(3, {"inv_hell_item_butterfly", "inv_hell_item_fruit", "inv_hell_item_cane_full"});
    story.forget();
    // A fourth call of the hands, after three souls saved, brings Richard.
    story.click("hell_vale_hands_zone");
    EXPECT_TRUE(story.heard("HELL_SOUL4_IMOK"));
    EXPECT_TRUE(story.shown("hell_vale_soul_richard"));
    EXPECT_EQ(story.value("task_hell_foundrichard"), "1");
    EXPECT_EQ(story.value("question_hell_escape_soul"), "(none)");  // a resolved question is removed

    // Seth's coin for the ferryman; the crossing; the door game.
    story.click("back");
    // Seth hands over the coin only now that Richard is found.
    story.click("hell_mainscreen_seth");
    EXPECT_TRUE(game.hasItem("inv_hell_coin"));
    EXPECT_EQ(story.value("task_hell_savesoul_richard"), "1");
    story.click("to_styx");
    story.forget();
    // Called on the driver so the test stops if the ferryman does not take the coin; the crossing
    // then plays as the "styx" video.
    ASSERT_TRUE(game.useItemOn("inv_hell_coin", "hell_charon"));
    ASSERT_TRUE(story.runUntilScene("video_player"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "styx");
    EXPECT_TRUE(story.heard("HELL_CHARON_COME"));
    EXPECT_EQ(story.value("objective_hell_styx"), "1");
    ASSERT_TRUE(story.runUntilScene("hell_door", 3000));
    // The door scene is left to settle before its zone is clicked.
    story.settle();
    story.click("hell_backtohouse_zone");
    story.winPuzzle();
    // Back in the attic with the return's code, which plays the ending ("theend") at once.
    ASSERT_TRUE(story.runUntil(
        [&] {
            // Either scene counts, since the attic goes on to the "theend" video as soon as it
            // opens.
            return game.sceneId() == "house_attic" ||
                   (game.sceneId() == "video_player" && game.scene()->GetAdditionalName() == "theend");
        },
        3000))
        << game.sceneId();
    EXPECT_EQ(story.value("objective_hell_escape"), "1");
}

}  // namespace
