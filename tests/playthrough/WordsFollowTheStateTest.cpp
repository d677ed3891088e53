// Words that follow their state: once the player has done what a caption or an objective asks
// for, the place no longer shows that caption to read and the notebook no longer asks for it.
// Each moment starts from a prepared profile just before the move, makes the move as a player
// does, and reads what the player reads then: the captions of the place not hidden under what
// lies over them, and the open objectives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/KGameStrings.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/StorySight.h"

namespace words_follow_the_state_test {

using storytest::Story;
using storytest::Values;

struct Moment {
    const char* szName;
    const char* szScene;
    Values values;
    std::function<void(Story&)> move;
    std::vector<std::string> donePictures;    // pictures whose captions ask for what the move did
    std::vector<std::string> doneObjectives;  // objectives' and questions' texts that ask for it
    // The place is read as the move ends, unsettled: a won game that leaves the room at once
    // shows it only for the moments of its way out.
    bool bReadAtOnce = false;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.szName; }

// The open objectives and questions of the bank ("objective_<world>_<name>",
// "question_<world>_<objective>_<name>" at "0").
std::vector<std::string> openObjectives(const std::map<std::string, std::string>& bank) {
    std::vector<std::string> open;
    for (const auto& [key, value] : bank)
        if ((key.rfind("objective_", 0) == 0 || key.rfind("question_", 0) == 0) && value == "0") open.push_back(key);
    return open;
}

class WordsFollowTheState : public ::testing::TestWithParam<Moment> {};

TEST_P(WordsFollowTheState, NothingAsksForWhatIsDone) {
    const Moment& m = GetParam();
    gamedriver::GameDriver game(storytest::longFrames());
    Story story(game);
    story.start(m.szScene, m.values);
    m.move(story);
    if (!m.bReadAtOnce) story.settle();

    const std::vector<std::string> captions = storysight::readableCaptions(game.sceneId());
    for (const std::string& picture : m.donePictures) {
        const std::string done = storysight::captionOf(picture);
        ASSERT_FALSE(done.empty()) << picture;
        EXPECT_EQ(std::count(captions.begin(), captions.end(), done), 0) << "\"" << done << "\" is still read";
    }
    // One caption for one thing: a thing drawn as two pictures names itself once.
    for (const std::string& caption : std::set<std::string>(captions.begin(), captions.end()))
        EXPECT_EQ(std::count(captions.begin(), captions.end(), caption), 1) << "\"" << caption << "\" is read twice";
    for (const std::string& objective : openObjectives(storytest::bank())) {
        const std::string text = lookUpString(objective.c_str(), "");
        for (const std::string& done : m.doneObjectives) EXPECT_NE(text, done) << "still asks \"" << done << "\"";
    }
}

const Moment kMoments[] = {
    {"TheLeavesLaidOnTheBed",
     "japan_bedroom",
     {{"task_japan_bedroomvisit", "1"},
      {"task_japan_tidy", "0"},
      {"task_japan_bed", "1"},
      {"__inventory__", storytest::inventory({"inv_japan_leaves"}, "japan")}},
     [](Story& s) { s.use("inv_japan_leaves", "japan_bed_tidy"); },
     {"pictures/japan/japan_bed_tidy.png"},
     {}},
    {"TheTombDoorOpened",
     "egypt_boatroom",
     {{"task_egypt_resolveboat", "1"},
      {"task_egypt_getboatkey", "1"},
      {"__inventory__", storytest::inventory({"inv_egypt_boat_key"}, "egypt")}},
     [](Story& s) {
         s.click("egypt_boatroom_keyzone");
         s.use("inv_egypt_boat_key", "egypt_boatroomkey_key_zone");
         ASSERT_TRUE(s.runUntil([&] { return s.value("task_egypt_opentomb") == "1"; }, 600));
     },
     {"pictures/egypt/egypt_boatroom_door.png", "pictures/egypt/egypt_boatroom_keyzone_pic.png",
      "pictures/egypt/egypt_boatroom_boat.png"},
     {}},
    {"TheEyeFoundInTheBox",
     "house_livingroom_box",
     {{"task_livingroom_openbox", "1"},
      {"objective_house_living_buildhead", "0"},
      {"question_house_living_buildhead_eye", "0"}},
     [](Story& s) {
         s.click("livingroom_bookinca_eyestatue");
         ASSERT_TRUE(s.game().hasItem("inv_statuette_eye"));
     },
     {},
     {"Where is the missing eye?"}},
    {"TheStatuetteFireLit",
     "house_livingroom_table",
     {{"task_house_livingroom_placebook", "1"},
      {"task_house_statuette_part_legs", "1"},
      {"task_house_statuette_wood", "1"},
      {"objective_house_living_buildbase", "0"},
      {"question_house_living_buildbase_fire", "0"},
      {"__inventory__", storytest::inventory({"inv_house_zippo_full"}, "house")}},
     [](Story& s) {
         s.use("inv_house_zippo_full", "statuetteghost");
         ASSERT_EQ(s.value("task_house_livingroom_statuette_part_flame"), "1");
     },
     {},
     {"How do I light a fire on the legs?"}},
    {"TheLemonRipened",
     "hell_vale",
     {{"task_hell_meetsoul_3", "1"},
      {"task_hell_savesoul_3", "0"},
      {"__inventory__", storytest::inventory({"inv_hell_lemon"}, "hell")}},
     [](Story& s) {
         s.use("inv_hell_lemon", "hell_smoke");
         ASSERT_TRUE(s.game().hasItem("inv_hell_item_fruit"));
     },
     {"pictures/hell/hell_smoke.png"},
     {}},
    {"AGodOnItsOwnPlace",
     "egypt_tomb_connect",
     {{"__inventory__", storytest::inventory({"inv_egypt_god01"}, "egypt")}},
     [](Story& s) {
         s.use("inv_egypt_god01", "egypt_tomb_connect_zone01");
         ASSERT_EQ(s.value("egypt_tomb_connect_zone01"), "egypt_tomb_connect_god01");
     },
     {"pictures/egypt/egypt_tomb_connect_zone01.png"},
     {}},
    {"TheFirstShovelBroken",
     "island_beach",
     {{"task_island_findsafe", "1"},
      {"objective_island_shovel", "0"},
      {"question_island_shovel_how", "0"},
      {"__inventory__", storytest::inventory({"inv_island_shovelfull", "inv_island_rope"}, "island")}},
     [](Story& s) {
         s.use("inv_island_shovelfull", "island_cross");
         ASSERT_TRUE(s.game().hasItem("inv_island_shovelbroken"));
     },
     {},
     {"Make a shovel"}},
    {"TheCandleLampFound",
     "japan_mainscreen",
     {{"japan_zezezutalkintro", "1"},
      {"task_japan_revealbank", "1"},
      {"task_japan_resolvebank", "1"},
      {"objective_japan_candlelamp", "0"},
      {"question_japan_candlelamp_where", "0"}},
     [](Story& s) {
         s.click("japan_mainscreen_candlelamp");
         ASSERT_TRUE(s.game().hasItem("inv_japan_candlelamp"));
     },
     {},
     {"Find the candle lamp"}},
    {"TheWireGameWon",
     "egypt_tomb_connect",
     {{"task_egypt_entertomb", "1"},
      {"task_egypt_meetheres", "1"},
      {"task_egypt_discoverordergods", "1"},
      {"task_egypt_ordergods", "1"},
      {"task_egypt_purifying", "0"}},
     [](Story& s) {
         s.click("egypt_tomb_connect_zonemg");
         ASSERT_TRUE(s.puzzleOpen());
         minigameharness::MiniGameHarness h(s.game());
         h.clickSkip();
         ASSERT_TRUE(h.finish());
         ASSERT_TRUE(s.runUntil([&] { return !s.puzzleOpen(); }, 600));
         ASSERT_EQ(s.game().sceneId(), "egypt_tomb_connect");
         ASSERT_EQ(s.value("task_egypt_purifying"), "1");
     },
     {"pictures/egypt/egypt_tomb_connect_zonemg.png"},
     {},
     true},
};

INSTANTIATE_TEST_SUITE_P(Moments, WordsFollowTheState, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.szName); });

}  // namespace words_follow_the_state_test
