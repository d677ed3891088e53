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

// A thing whose caption or hint invites an item, tried with that item outside any close-up.
struct InvitedItem {
    const char* szScene;
    storytest::Values values;
    const char* szWorld;       // the world the item belongs to
    const char* szItem;
    const char* szObject;      // clicked where the player sees it (at its middle, as a person clicks)
    const char* szInvitedBy;   // the caption or the line that invites the item there
    const char* szExpected;    // the line that points on, or null where the move itself is the answer
};

storytest::Values upToFirstFloor() {
    return atFirstChapterEnd({{"task_house_firstfloor_isaacreunion", "1"}, {"task_house_hall_groundfloor", "1"}});
}

storytest::Values withAll(storytest::Values values, const storytest::Values& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

const storytest::Values kAtTheSacrifice = {{"__mode_adventure__", "1"}, {"task_inca_fillhole", "1"}};

void tryInvitedItem(const InvitedItem& thing) {
    SCOPED_TRACE(std::string(thing.szItem) + " on " + thing.szObject + " in " + thing.szScene + ", invited by " +
                 thing.szInvitedBy);
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Habits habits;
    habits.bCloseTutorialBoxes = true;
    storytest::Story story(game, habits);
    storytest::Values values = thing.values;
    values.push_back({"__inventory__", storytest::inventory({thing.szItem}, thing.szWorld, 1)});
    story.start(thing.szScene, values);
    ASSERT_EQ(game.sceneId(), thing.szScene);
    story.closeBoxes();
    story.forget();
    story.use(thing.szItem, thing.szObject);
    EXPECT_FALSE(saidNoEffect(story)) << "heard a random refusal";
    if (thing.szExpected) {
        EXPECT_TRUE(story.heard(thing.szExpected)) << "not heard: " << thing.szExpected;
        EXPECT_TRUE(game.hasItem(thing.szItem)) << "a line that points on keeps the item";
        return;
    }
    const bool bActed = game.sceneId() != thing.szScene || !game.hasItem(thing.szItem);
    EXPECT_TRUE(bActed) << "the move did nothing";
}

TEST(PlayThroughAnswers, AStoryItemOnTheThingItsCaptionOrHintNamesActsOrPointsOn) {
    const InvitedItem kThings[] = {
        {"egypt_keyroom", {{"task_egypt_getkey", "1"}}, "egypt", "inv_egypt_key", "egypt_missingkey_zone",
         "Key slot (look closer); answer_egypt_entertomb_how", "EGYPT_NEFERES_SLOTCLOSER"},
        {"egypt_boatroom", {{"task_egypt_resolveboat", "1"}, {"task_egypt_getboatkey", "1"}}, "egypt",
         "inv_egypt_boat_key", "egypt_boatroom_keyzone", "Key slot (look closer); answer_egypt_boat_keyboat",
         "EGYPT_NEFERES_SLOTCLOSER"},
        {"egypt_boatroom", {}, "egypt", "inv_egypt_fig01", "egypt_boat_zone",
         "The boat (look closer); answer_egypt_boat_how", "EGYPT_NEFERES_BOATCLOSER"},
        {"kitchen", atFirstChapterEnd({{"kitchen_faucet", "1"}}), "house", "inv_pan", "kitchen_water",
         "Running water; answer_house_tinyboat_how", nullptr},
        {"parvis", {{"__mode_adventure__", "1"}}, "house", "inv_key", "parvis_door",
         "Front door (locked); PARVIS_DIALOG_TUTO1", nullptr},
        {"parvis", {{"__mode_adventure__", "1"}}, "house", "inv_key", "parvis_rubbon",
         "Ribbon, over the Front door (locked)", nullptr},
        {"house_hall", atFirstChapterEnd({{"task_inca_universeresolved", "1"}, {"task_meetnathan2", "1"}}), "house",
         "inv_basementkey", "diningroom", "Dining door (closed)", "HALL_ZEZEZU_DININGBASEMENTKEY"},
        {"inca_final", withAll(kAtTheSacrifice, {{"task_inca_godsign", "0"}}), "inca", "inv_inca_artefact1",
         "inca_final_inty_lie", "Inty lying on the altar; INCA_INTY_YOURSOUL2", "INCA_YUMANCO_SIGNFIRST"},
        {"inca_final", withAll(kAtTheSacrifice, {{"task_inca_godsign", "1"}, {"task_inca_sacrificekapangya", "0"}}),
         "inca", "inv_inca_artefact1", "inca_final_autelzone", "The altar; answer_inca_sacrifice_how", nullptr},
        {"house_diningroom",
         {{"task_house_kitchen_fill_pan", "1"},
          {"task_house_dining_putvase", "1"},
          {"task_house_dining_stopfire", "1"},
          {"task_house_dining_openrightwindow", "1"},
          {"task_house_dining_firstdrawer", "1"},
          {"task_house_dining_openbook", "0"}},
         "house", "inv_dining_page", "hall_books", "Bookshelf; answer_house_treasure_seconddrawer", nullptr},
        {"house_room2",
         withAll(upToFirstFloor(), {{"task_house_room2_contactghost", "1"},
                                      {"task_house_room2_givebible", "1"},
                                      {"task_house_room2_expelevil", "0"},
                                      {"task_house_room2_repairmirror", "0"}}),
         "house", "inv_room2mirror_frag00", "house_room2_mirrorzone",
         "Broken mirror (look closer); answer_house_repairmirror_where", "ROOM2_ZEZEZU_MIRRORCLOSER"},
    };
    for (const InvitedItem& thing : kThings) tryInvitedItem(thing);
}

}  // namespace use_answers_test
