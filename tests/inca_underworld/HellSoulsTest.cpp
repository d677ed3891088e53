// The souls of the vale: one at a time, their offerings (wrong, missing, repeated), their own
// lines for the empty hourglass and the unripe lemon, and Richard's soul last.
#include <gtest/gtest.h>

#include "game/player/EGlobalBank.h"
#include "game/scene/EScene.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Story;

class HellSouls : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::longFrames()};
    Story story{game};
};

TEST_F(HellSouls, OfferingsTable) {
    story.start("hell_vale",
                {{"__inventory__",
                  storytest::inventory({"inv_hell_item_heart", "inv_hell_item_clover", "inv_hell_item_beetle",
                                        "inv_hell_item_crow", "inv_hell_item_hourglass_empty", "inv_hell_lemon"},
                                       "hell")},
                 {"task_hell_meetsoul_1", "1"},
                 {"task_hell_savesoul_1", "0"}});
    ASSERT_TRUE(story.shown("hell_vale_soul_1"));

    // Wrong offerings are refused and kept; the special lines belong to other souls.
    for (const char* szItem : {"inv_hell_item_crow", "inv_hell_item_hourglass_empty", "inv_hell_lemon"}) {
        story.forget();
        story.use(szItem, "hell_vale_soul_1");
        EXPECT_TRUE(story.heard("HELL_SOUL_NOTHKS")) << szItem;
        EXPECT_TRUE(game.hasItem(szItem)) << szItem;
    }

    // One given: the soul wants more, and repeats only what it still misses.
    story.forget();
    story.use("inv_hell_item_heart", "hell_vale_soul_1");
    EXPECT_TRUE(story.heard("HELL_SOUL_MORE"));
    EXPECT_FALSE(game.hasItem("inv_hell_item_heart"));
    EXPECT_EQ(story.value("task_hell_soul1_give1"), "1");
    story.forget();
    story.click("hell_vale_soul_1");
    EXPECT_TRUE(story.heard("HELL_SOUL_IWOULDLIKE"));
    EXPECT_FALSE(story.heard("HELL_SOUL1_GIVE1"));
    EXPECT_TRUE(story.heard("HELL_SOUL1_GIVE2"));
    EXPECT_TRUE(story.heard("HELL_SOUL1_GIVE3"));

    // No second soul while this one waits.
    story.forget();
    story.click("hell_vale_hands_zone");
    EXPECT_TRUE(story.heard("HELL_ZEZEZU_ENOUGHSOUL"));
    EXPECT_EQ(story.value("task_hell_meetsoul_2"), "(none)");

    story.use("inv_hell_item_clover", "hell_vale_soul_1");
    EXPECT_TRUE(story.shown("hell_vale_soul_1"));
    EXPECT_EQ(story.value("task_hell_savesoul_1"), "0");
    story.use("inv_hell_item_beetle", "hell_vale_soul_1");
    EXPECT_FALSE(story.shown("hell_vale_soul_1"));
    EXPECT_EQ(story.value("task_hell_savesoul_1"), "1");

    // The second soul: the empty hourglass has its own line.
    story.forget();
    story.click("hell_vale_hands_zone");
    EXPECT_TRUE(story.shown("hell_vale_soul_2"));
    EXPECT_TRUE(story.heard("HELL_SOUL2_GIVE3"));
    story.forget();
    story.use("inv_hell_item_hourglass_empty", "hell_vale_soul_2");
    EXPECT_TRUE(story.heard("HELL_SOUL2_EMPTY"));
    EXPECT_TRUE(game.hasItem("inv_hell_item_hourglass_empty"));
    EXPECT_EQ(story.value("task_hell_soul2_give3"), "(none)");

    // The third soul (the second taken as saved): the lemon must ripen in the smoke first.
    EGlobalBank::setValue("task_hell_savesoul_2", "1");
    story.enter("hell_mainscreen");
    story.enter("hell_vale");
    EXPECT_FALSE(story.shown("hell_vale_soul_2"));
    story.click("hell_vale_hands_zone");
    ASSERT_TRUE(story.shown("hell_vale_soul_3"));
    story.forget();
    story.use("inv_hell_lemon", "hell_vale_soul_3");
    EXPECT_TRUE(story.heard("HELL_SOUL3_ROTEN"));
    story.use("inv_hell_lemon", "hell_smoke");
    story.forget();
    story.use("inv_hell_item_fruit", "hell_vale_soul_3");
    EXPECT_TRUE(story.heard("HELL_SOUL_MORE"));
    EXPECT_EQ(story.value("task_hell_soul3_give2"), "1");

    // Richard comes only after the third soul; after his line nobody else answers.
    EGlobalBank::setValue("task_hell_savesoul_3", "1");
    story.enter("hell_mainscreen");
    story.enter("hell_vale");
    story.click("hell_vale_hands_zone");
    EXPECT_EQ(story.value("task_hell_foundrichard"), "1");
    story.forget();
    story.click("hell_vale_hands_zone");
    EXPECT_TRUE(story.heard("HELL_ZEZEZU_ENDSOUL"));
    EXPECT_FALSE(story.heard("HELL_ZEZEZU_NEWSOUL"));
}

TEST_F(HellSouls, TheFerrymanTakesOnlyTheCoin) {
    story.start("hell_styx", {{"__inventory__", storytest::inventory({"inv_hell_knife"}, "hell")}});
    story.forget();
    story.use("inv_hell_knife", "hell_charon");
    EXPECT_TRUE(story.heard("HELL_CHARON_NO"));
    bool bNoEffect = false;
    for (int i = 1; i <= 8; i++)
        bNoEffect |= story.heard(("GLOBAL_ZEZEZU_NOEFFECT" + std::to_string(i)).c_str());
    EXPECT_TRUE(bNoEffect) << "the refusal is followed by the no-effect remark";
    EXPECT_TRUE(game.hasItem("inv_hell_knife"));
    EXPECT_EQ(game.sceneId(), "hell_styx");
    EXPECT_EQ(story.value("objective_hell_styx"), "0");
}

}  // namespace
