// The first floor's worlds on their own: a game resumed on the landing as the way up leaves
// it, then Egypt and the Middle Ages played through to the attic door's landing. A few
// frames are written under /tmp to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/playthrough/FrameShot.h"
#include "tests/playthrough/PlayThrough.h"

namespace {

using storytest::Values;

// One diary page as the diary saves it: a picture and a text under it.
std::string diaryPage(const std::string& picture, const std::string& textId) {
    return "i:" + picture + ",s:" + textId + ",0,0,0,;";
}

std::string envelopePage(const std::string& textId) {
    return "b:letterpaper.png,s:" + textId + ",1,0,0,i:logofraternity.png,;";
}

// What the story holds on the landing after the dog's reunion: the three worlds below
// solved and their ghosts gone, three meetings with Nathan, the rope at the stairs, five
// envelope pieces (the landing's own still lies there), an empty inventory.
Values landingAfterTheReunion() {
    Values values;
    for (const char* szDone :
         {"task_house_opencarbox", "task_house_openhouse", "task_house_hall_repair_switch", "task_house_hall_light",
          "task_house_findfirstghost", "task_gethexagramme", "task_house_openliving", "task_house_corridorvisit",
          "task_house_livingroom_repairstatuette", "task_house_livingroom_effectsdone", "task_inca_universeresolved",
          "task_meetnathan2", "task_house_basement_opendoor", "task_house_basementvisit", "task_house_basement_light",
          "task_house_basement_opengrid", "task_house_basement_bonzai", "task_japan_universeresolved",
          "task_house_dining_contactghost", "task_house_dining_repairboat", "task_house_dining_givetreasure",
          "task_island_universeresolved", "task_house_hall_groundfloor", "task_house_firstfloor_isaacreunion",
          "task_freeghost_done_japan", "task_freeghost_done_island", "task_house_statuette_part_head2",
          "envelope_parvis", "envelope_corridor", "envelope_livingroom", "envelope_basement", "envelope_diningroom"})
        values.push_back({szDone, "1"});
    for (const char* szObjective :
         {"objective_house_getmap", "objective_house_enterhouse", "objective_house_hall_light",
          "objective_house_contactyumanco", "objective_house_living_4powers", "objective_house_living_book",
          "objective_house_living_buildbase", "objective_house_living_buildhead",
          "objective_house_living_buildkapangya", "objective_inca_enter", "objective_inca_spear",
          "objective_inca_4artefacts", "objective_inca_sacrifice", "objective_inca_hand_inca",
          "objective_house_helpnatsumi", "objective_house_basementlight", "objective_house_basementgrid",
          "objective_house_bonzai", "objective_japan_findbedroom", "objective_japan_torch",
          "objective_japan_candlelamp", "objective_japan_tiny", "objective_japan_hand_japan",
          "objective_house_freemurray", "objective_house_repairboat", "objective_house_tinyboat",
          "objective_house_treasure", "objective_island_shovel", "objective_island_key", "objective_island_pearl",
          "objective_island_findchest", "objective_island_hand_pirate"})
        values.push_back({szObjective, "1"});
    values.push_back({"__envelope__", "5"});
    values.push_back({"__inventory__", ""});
    values.push_back({"__diary__", diaryPage("diary_out.png", "DIARY_OUT") + envelopePage("ENVELOPE_PARVIS") +
                                       diaryPage("diary_hall.png", "DIARY_HALL1") +
                                       diaryPage("diary_living1.png", "DIARY_LIVING1") +
                                       diaryPage("diary_living2.png", "DIARY_LIVING2") +
                                       diaryPage("diary_hall.png", "DIARY_NATHAN2") +
                                       diaryPage("diary_basement1.png", "DIARY_BASEMENT1") +
                                       diaryPage("diary_basement2.png", "DIARY_BASEMENT2") +
                                       diaryPage("diary_dining1.png", "DIARY_DINING1") +
                                       diaryPage("diary_dining2.png", "DIARY_DINING2") +
                                       diaryPage("diary_nathan3.png", "DIARY_NATHAN3")});
    return values;
}

TEST(PlayThroughPart, DISABLED_EgyptAndMiddleAges) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("firstfloor", landingAfterTheReunion());
    // The chain may restart the program before this part: it begins from the resumed game.
    story.restartAndResume();
    ASSERT_EQ(game.sceneId(), "firstfloor");
    const auto start = std::chrono::steady_clock::now();
    const uint64_t nFirstFrame = game.frameCount();
    playthrough::playEgyptAndMiddleAges(story);
    playthrough::saveFrame(story, "pt4-end-firstfloor");
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "%s", playthrough::takeChapterLog(story).c_str());
    std::fprintf(stderr, "the part: %llu frames, %.1f s\n",
                 static_cast<unsigned long long>(game.frameCount() - nFirstFrame), fSeconds);
}

}  // namespace
