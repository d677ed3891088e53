// Where the story takes an item in a close-up, or on the thing next to the one its lines name,
// a player first tries it on the thing the lines or the hint name. There it must answer: the
// move itself, or a line that sends the player on, never the generic "no effect".
#include <gtest/gtest.h>

#include <string>

#include "tests/playthrough/PlayThrough.h"

namespace use_answers_test {

struct NamedThing {
    const char* szScene;     // where the player stands
    storytest::Values values;  // the point of the story, the item in the bar
    const char* szItem;
    const char* szObject;    // the thing the lines or the hint name
    const char* szNamedBy;   // the line or hint that names it
};

storytest::Values withItem(storytest::Values values, const char* szItem) {
    values.push_back({"__inventory__", storytest::inventory({szItem}, "house", 1)});
    return values;
}

storytest::Values atFirstChapterEnd(storytest::Values more) {
    storytest::Values values = storytest::endOfHouseFirstChapter();
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

bool saidNoEffect(const storytest::Story& story) {
    for (int n = 1; n <= 8; n++)
        if (story.heard(("GLOBAL_ZEZEZU_NOEFFECT" + std::to_string(n)).c_str())) return true;
    return false;
}

TEST(PlayThroughAnswers, AnItemUsedOnTheThingItsLinesNameAnswersMoreThanNoEffect) {
    const NamedThing kThings[] = {
        {"house_hall", atFirstChapterEnd({}), "inv_house_ropehook", "upstairs", "HALL_ZEZEZU_STAIRSBROKEN"},
        {"house_livingroom", atFirstChapterEnd({{"task_living_discover", "1"}}), "inv_livingroom_book",
         "livingroom_book_ghost", "answer_house_living_book_place"},
        {"basement",
         {{"task_house_basementvisit", "1"}, {"task_house_basement_light", "1"}, {"task_house_meetnatsumi", "1"}},
         "inv_house_basement_screwdriver", "basement_gridclosed", "answer_house_helpnatsumi_nextcharcoal"},
        {"house_attic",
         {{"task_house_attic_firstvisit", "1"},
          {"task_house_attic_untangle", "0"},
          {"objective_house_atticritual", "0"}},
         "inv_hexagramme_final", "house_attic_pentacle_zone", "answer_house_atticritual_how"},
    };
    for (const NamedThing& thing : kThings) {
        SCOPED_TRACE(std::string(thing.szItem) + " on " + thing.szObject + " in " + thing.szScene + ", named by " +
                     thing.szNamedBy);
        gamedriver::GameDriver game(storytest::longFrames());
        storytest::Story story(game);
        story.start(thing.szScene, withItem(thing.values, thing.szItem));
        ASSERT_EQ(game.sceneId(), thing.szScene);
        story.forget();
        story.use(thing.szItem, thing.szObject);
        EXPECT_FALSE(saidNoEffect(story)) << "heard the generic no-effect line";
        EXPECT_FALSE(story.lines().empty()) << "no answer at all";
    }
}

}  // namespace use_answers_test
