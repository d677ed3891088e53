// The island and first-floor part alone, from a prepared profile equal to what the story holds
// when the player is back from Japan in the basement.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/playthrough/IslandAndFirstFloor.h"
#include "tests/playthrough/PlayThrough.h"

namespace {

// What the house, the Inca world and Japan leave: every earlier task done, the dining room's
// door open, the objective to free Murray given and the rope lying in the basement.
storytest::Values backFromJapan() {
    return {{"__mode_adventure__", "1"},
            {"__envelope__", "4"},
            {"envelope_parvis", "1"},
            {"envelope_livingroom", "1"},
            {"envelope_corridor", "1"},
            {"envelope_basement", "1"},
            {"task_house_hall_light", "1"},
            {"task_house_hall_escape_nathan", "1"},
            {"task_house_openliving", "1"},
            {"task_gethexagramme", "1"},
            {"hall_tuto_guide", "1"},
            {"task_living_discover", "1"},
            {"task_inca_prologcompleted", "1"},
            {"task_inca_universeresolved", "1"},
            {"task_freeghost_done_inca", "1"},
            {"task_meetnathan2", "1"},
            {"objective_house_hall_light", "1"},
            {"objective_house_contactyumanco", "1"},
            {"task_house_corridorvisit", "1"},
            {"task_house_basement_psycho", "1"},
            {"task_house_basement_opendoor", "1"},
            {"task_house_basementvisit", "1"},
            {"task_house_basement_light", "1"},
            {"task_house_meetnatsumi", "1"},
            {"task_house_basement_natsumineed", "1"},
            {"task_house_basement_givepaper", "1"},
            {"task_house_basement_givecharcoal", "1"},
            {"task_house_basement_bonzai", "1"},
            {"basement_rag", "1"},
            {"basement_bulb", "1"},
            {"objective_house_basementlight", "1"},
            {"objective_house_basementgrid", "1"},
            {"objective_house_bonzai", "1"},
            {"objective_house_helpnatsumi", "1"},
            {"task_japan_prologcompleted", "1"},
            {"task_japan_universeresolved", "1"},
            {"task_freeghost_done_japan", "1"},
            {"objective_house_freemurray", "0"},
            {"question_house_freemurray_where", "0"}};
}

TEST(PlayThroughPart, DISABLED_IslandAndFirstFloor) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("basement", backFromJapan());
    ASSERT_EQ(game.sceneId(), "basement");
    ASSERT_TRUE(story.shown("basement_rope"));
    const uint64_t nFirstFrame = game.frameCount();
    playthrough::saveFramesIn("/tmp");
    playthrough::playIslandAndFirstFloor(story);
    playthrough::saveFramesIn("");
    std::fprintf(stderr, "%s%llu frames\n", playthrough::takeChapterLog(story).c_str(),
                 static_cast<unsigned long long>(game.frameCount() - nFirstFrame));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    story.settle();
    EXPECT_EQ(game.sceneId(), "firstfloor");
    EXPECT_EQ(story.value("__envelope__"), "6");
}

}  // namespace
