// The Inca world and Japan part of the play-through on its own, from the profile the story
// has on the arrival in the Inca world.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/playthrough/PlayThrough.h"

namespace {

// What the house up to the Inca world leaves: the first rooms and the hall done, the living
// room's statuette rebuilt and its four powers shown, three envelope pieces; the Inca
// world's arrival played (its statuette in hand, the spear asked for).
storytest::Values arrivalInTheIncaWorld() {
    storytest::Values values = {{"__mode_adventure__", "1"},
                                {"__tutorial__", "0"},
                                {"__reply_tutorial__", "1"},
                                {"__envelope__", "3"},
                                {"house_statuette_part_head2", "1"},
                                {"inca_zezezutalkintro", "1"},
                                {"task_inca_findspear", "0"},
                                {"objective_inca_spear", "0"},
                                {"question_inca_spear_where", "0"},
                                {"__inventory__", storytest::inventory({"inv_inca_statuette"}, "inca")}};
    for (const char* szKey :
         {"task_out_firstvisit", "task_house_hall_light", "task_house_hall_escape_nathan", "task_gethexagramme",
          "task_house_openliving", "hall_tuto_guide", "task_house_findfirstghost", "task_house_corridorvisit",
          "task_house_corridordrawer", "task_living_discover", "task_house_livingroom_placebook",
          "task_living_table_discover", "task_house_livingroom_repairstatuette", "task_house_livingroom_lefteye",
          "task_obj4effect", "task_house_living_comment4effects", "task_livingroom_openbox",
          "livingroom_bookinca_eyestatue", "task_piano_firstvisit", "task_house_livingroom_play",
          "task_house_livingroom_scorepiano", "task_house_livingroom_playpiano", "task_house_getjaw",
          "task_house_kapangya4effets", "task_house_kapangya_effect1", "task_house_kapangya_effect2",
          "task_house_kapangya_effect3", "task_house_kapangya_effect4", "task_house_livingroom_effectsdone",
          "objective_house_contactyumanco", "objective_house_living_book", "objective_house_living_buildbase",
          "objective_house_living_buildhead", "objective_house_living_buildkapangya", "objective_house_living_4powers",
          // the pieces taken on the way
          "envelope_parvis", "envelope_corridor", "envelope_livingroom", "house_score", "house_zippo_empty",
          "house_cordon", "house_kitchen_knife", "house_zippo_fluid", "house_statuette_part_skull",
          "house_statuette_part_chest", "house_statuette_part_legs", "house_statuette_part_head1",
          "house_statuette_part_jaw"})
        values.push_back({szKey, "1"});
    for (int i = 1; i <= 6; i++) values.push_back({"livingroom_page[" + std::to_string(i) + "]", "1"});
    return values;
}

TEST(PlayThroughPart, DISABLED_IncaAndJapan) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("inca_mainscreen", arrivalInTheIncaWorld(), "arrival");
    ASSERT_EQ(game.sceneId(), "inca_mainscreen");
    const uint64_t nFirstFrame = game.frameCount();
    playthrough::playIncaAndJapan(story);
    std::fprintf(stderr, "%s%llu frames\n", playthrough::takeChapterLog(story).c_str(),
                 static_cast<unsigned long long>(game.frameCount() - nFirstFrame));

    // The next part may begin after a restart: the game resumes in the basement with the
    // arrival it was left in (the farewell plays again, as any cut-scene resumed from its
    // arrival does) and ends as before, the rope still offered.
    story.restartAndResume();
    ASSERT_EQ(game.sceneId(), "basement");
    story.settle(12000);
    EXPECT_TRUE(story.shown("basement_rope"));
    EXPECT_EQ(story.value("objective_house_freemurray"), "0");
}

}  // namespace
