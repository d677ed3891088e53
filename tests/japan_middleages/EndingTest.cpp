// Escape in the middle of a world's ending empties the sequencer; played again, the ending
// comes back and the house is reached.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/scene/EScene.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Story;
using Values = std::vector<std::pair<std::string, std::string>>;

// Builds a bedroom profile with every tidy task done except the torch: tidy itself is pending, the
// messy torch is set, and the lit torch is in the inventory, so using it on the torch zone is the
// step that finishes the room.
Values tidyButTheTorch() {
    Values values = {{"task_japan_bedroomvisit", "1"},
                     {"task_japan_tidy", "0"},
                     {"japan_torch_messy", "1"},
                     {"japan_zezezutalkintro", "1"},
                     {"task_japan_revealbank", "1"},
                     {"task_japan_resolvebank", "1"},
                     {"__inventory__", storytest::inventory({"inv_japan_torchon"}, "japan")}};
    // All fourteen room tasks are marked done ("1") in the same loop.
    for (const char* szTask :
         {"task_japan_screen", "task_japan_bed", "task_japan_stones", "task_japan_table", "task_japan_teapot",
          "task_japan_underteapot", "task_japan_bonzai", "task_japan_candlelamp", "task_japan_candlelamplight",
          "task_japan_encens", "task_japan_encenslight", "task_japan_bento", "task_japan_veil", "task_japan_leaves"})
        values.push_back({szTask, "1"});
    return storytest::profile("japan_bedroom", std::move(values));
}

class Ending : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::longFrames()};
    Story world{game};
};

// Forgetting the heard lines after the escape means the later check on EPILOG1 shows that the
// farewell played again, not that the line was remembered from the first attempt.
TEST_F(Ending, JapanEscapeDuringTheFarewellReplaysItAndReachesTheBasement) {
    ASSERT_TRUE(game.startFromProfile(tidyButTheTorch()));
    world.settle();
    ASSERT_TRUE(game.useItemOn("inv_japan_torchon", "torchzone"));
    ASSERT_TRUE(world.runUntilScene("japan_mainscreen"));
    // Waits on the line currently being said, so the escape lands in the middle of the farewell
    // and not before it starts.
    ASSERT_TRUE(game.runUntil([&] { return world.speaking("JAPAN_ATSUHITO_EPILOG2"); }, 3000));
    ASSERT_TRUE(world.escapeAndPlay());
    world.forget();
    ASSERT_TRUE(world.runUntilScene("japan_mainscreen"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "completed");
    ASSERT_TRUE(world.runUntilScene("basement", 12000));
    EXPECT_TRUE(world.heard("JAPAN_ATSUHITO_EPILOG1"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "backfrombeyond");
}

// Escape during the tidy vision still writes the tidy task, but the world flag reads "(none)",
// meaning never written. The farewell is then played on the way out, two back clicks away, and
// only after it is the world resolved.
TEST_F(Ending, JapanEscapeDuringTheTidyVisionLeavesTheFarewellToTheCourtyard) {
    ASSERT_TRUE(game.startFromProfile(tidyButTheTorch()));
    world.settle();
    ASSERT_TRUE(game.useItemOn("inv_japan_torchon", "torchzone"));
    ASSERT_TRUE(game.runUntil([&] { return world.shown("japan_tidyvision"); }, 600));
    ASSERT_TRUE(world.escapeAndPlay());
    ASSERT_TRUE(world.runUntilScene("japan_bedroom"));
    world.settle();
    EXPECT_EQ(world.value("task_japan_tidy"), "1");
    EXPECT_EQ(world.value("task_japan_universeresolved"), "(none)");
    world.click("back");
    world.click("back");
    ASSERT_TRUE(world.runUntilScene("basement", 12000));
    EXPECT_TRUE(world.heard("JAPAN_ATSUHITO_EPILOG5"));
    EXPECT_EQ(world.value("task_japan_universeresolved"), "1");
}

// Giving the flask to the dying abbot sets the treatment and consumes the flask, even though
// escape cuts the farewell short.
TEST_F(Ending, MiddleAgesEscapeDuringTheFarewellStillReachesBedroomTwo) {
    ASSERT_TRUE(game.startFromProfile(storytest::profile(
        "middleage_cloister", {{"task_middleage_visitabbot", "1"},
                               {"task_middleage_treatabbot", "0"},
                               {"__inventory__", storytest::inventory({"inv_middleage_flask_full"}, "middleage")}})));
    world.settle();
    ASSERT_TRUE(game.useItemOn("inv_middleage_flask_full", "middleage_dyingabbot"));
    ASSERT_TRUE(game.runUntil([&] { return world.speaking("MIDDLEAGE_ABBOT_EPILOG1"); }, 3000));
    ASSERT_TRUE(world.escapeAndPlay());
    ASSERT_TRUE(world.runUntilScene("house_room2", 12000));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "backfrombeyond");
    EXPECT_EQ(world.value("task_middleage_treatabbot"), "1");
    EXPECT_FALSE(game.hasItem("inv_middleage_flask_full"));
}

// The profile holds the state left when the farewell was cut before the way home.
TEST_F(Ending, MiddleAgesFarewellCutOffBeforeTheWayHomePlaysOnEntry) {
    // The healed abbot's flag was written, the farewell never ran.
    ASSERT_TRUE(game.startFromProfile(storytest::profile(
        "middleage_cloister", {{"task_middleage_visitabbot", "1"}, {"task_middleage_treatabbot", "1"}})));
    // No action is taken: entering the cloister in this state plays the treatment line and the way
    // home by itself.
    ASSERT_TRUE(world.runUntilScene("house_room2", 12000));
    EXPECT_TRUE(world.heard("MIDDLEAGE_ABBOT_TREAT"));
    EXPECT_EQ(world.value("task_middleage_universeresolved"), "1");
}

}  // namespace
