// The ghost's bedroom: each thing goes back only onto the thing it rests on (a kimono anywhere
// on the standing screen, in its turn), a thing refused is answered with what comes first, and
// whichever thing is put in order last ends the room, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/KGameStrings.h"
#include "game/scene/EScene.h"
#include "tests/support/StoryDriver.h"
#include "tests/support/TestSupport.h"

namespace {

using storytest::Story;
using Values = std::vector<std::pair<std::string, std::string>>;

// Builds a start profile in japan_bedroom from the case's own values followed by three fixed
// entries: the bedroom marked as visited, task_japan_tidy at "0", and an inventory built from the
// given items for "japan". A case therefore never sets these three itself, and every case starts
// with the room not yet ended.
Values bedroom(Values values, const std::vector<const char*>& items) {
    values.push_back({"task_japan_bedroomvisit", "1"});
    values.push_back({"task_japan_tidy", "0"});
    values.push_back({"__inventory__", storytest::inventory({items.begin(), items.end()}, "japan")});
    return storytest::profile("japan_bedroom", std::move(values));
}

// One row of the tidy-order table. The row either uses szItem on szObject or, when szItem is null,
// clicks szObject. It then checks the heroine's answer, the value of one task and that the room
// did not end.
struct Rule {
    const char* szName;
    // Variables set before the scene starts. A "_messy" flag at "1" marks a thing as already taken
    // from where it lay, and a task at "1" marks a thing as already put in order.
    Values values;
    // The inventory the heroine starts with. A row that uses an item lists that item here too.
    std::vector<const char*> items;
    const char* szItem;  // null: a click on the object
    const char* szObject;
    const char* szLine;  // the heroine's answer, or null
    const char* szTask;
    const char* szExpected;  // the task's value afterwards ("(none)": never written)
    const char* szNames = nullptr;  // what the answer names as the next move, or null
};

// Lets googletest print a failing row by its name rather than as raw bytes.
void PrintTo(const Rule& r, std::ostream* os) { *os << r.szName; }

class TidyOrder : public ::testing::TestWithParam<Rule> {};

TEST_P(TidyOrder, EachThingGoesOnlyOntoWhatItRestsOn) {
    const Rule& r = GetParam();
    gamedriver::GameDriver game;
    // Asserted, so a profile that fails to load stops the case before any action is tried.
    ASSERT_TRUE(game.startFromProfile(bedroom(r.values, r.items)));
    Story world(game);
    world.settle();
    // Comes after settle(), so whatever the scene says on entry is not taken for the answer
    // checked below.
    world.forget();
    if (r.szItem)
        world.use(r.szItem, r.szObject);
    else
        world.click(r.szObject);
    // A null szLine skips the check. It does not assert that nothing was said.
    if (r.szLine) { EXPECT_TRUE(world.heard(r.szLine)) << r.szLine; }
    // Looks up the answer's text by its key, defaulting to "". An unknown key yields "", so find()
    // fails and the failure message shows the empty line. For example, the KIMONOORDER answer must
    // contain "Kimono 1" when the second kimono comes first, and "then 2" when the third comes
    // before the second.
    if (r.szNames) {
        const std::string line = lookUpString(r.szLine, "");
        EXPECT_NE(line.find(r.szNames), std::string::npos) << "\"" << line << "\" does not name " << r.szNames;
    }
    // A refused move leaves its task unwritten, so it reads "(none)" rather than "0". An accepted
    // move writes "1".
    EXPECT_EQ(world.value(r.szTask), r.szExpected);
    // No row ends the room, even when the move is accepted, because each profile leaves other
    // things untidy.
    EXPECT_EQ(world.value("task_japan_tidy"), "0");
}

// Refusals differ by row. TeapotBeforeItsMat has no answer, and the task stays unwritten.
// CandleLampLitTwice answers DEJAFAIT, and the task stays "1". ThirdKimonoOnAnyHungOne accepts the
// first hung kimono as a place once the second is also hung. The incense needs both
// japan_underteapot_messy and japan_table_messy[3] taken before it fits. Each szName must be
// unique and a valid test name, because the lambda uses it as the instance name.
INSTANTIATE_TEST_SUITE_P(
    Rules, TidyOrder,
    ::testing::Values(
        Rule{"ScreenBeforeTheThirdKimono", {{"japan_kimono1_messy", "1"}}, {}, nullptr, "japan_screen_messy",
             "JAPAN_NATSUMI_ORDERFIRST", "task_japan_screen", "(none)", "kimonos"},
        Rule{"ScreenOnceTheKimonosAreTaken",
             {{"japan_kimono1_messy", "1"}, {"japan_kimono2_messy", "1"}, {"japan_kimono3_messy", "1"}}, {}, nullptr,
             "japan_screen_messy", nullptr, "task_japan_screen", "1"},
        Rule{"SecondKimonoNeedsTheFirstHung", {{"task_japan_screen", "1"}, {"japan_kimono2_messy", "1"}},
             {"inv_japan_kimono2"}, "inv_japan_kimono2", "japan_screen_tidy", "JAPAN_NATSUMI_KIMONOORDER",
             "task_japan_kimono2", "(none)", "Kimono 1"},
        Rule{"FirstKimonoOnTheStandingScreen", {{"task_japan_screen", "1"}, {"japan_kimono1_messy", "1"}},
             {"inv_japan_kimono1"}, "inv_japan_kimono1", "japan_screen_tidy", nullptr, "task_japan_kimono1", "1"},
        Rule{"SecondKimonoOnTheScreenBesideTheFirst",
             {{"task_japan_screen", "1"}, {"task_japan_kimono1", "1"}, {"japan_kimono2_messy", "1"}},
             {"inv_japan_kimono2"}, "inv_japan_kimono2", "japan_screen_tidy", nullptr, "task_japan_kimono2", "1"},
        Rule{"SecondKimonoOnTheFirstHung",
             {{"task_japan_screen", "1"}, {"task_japan_kimono1", "1"}, {"japan_kimono2_messy", "1"}},
             {"inv_japan_kimono2"}, "inv_japan_kimono2", "japan_kimono1_tidy", nullptr, "task_japan_kimono2", "1"},
        Rule{"ThirdKimonoOnAnyHungOne",
             {{"task_japan_screen", "1"}, {"task_japan_kimono1", "1"}, {"task_japan_kimono2", "1"},
              {"japan_kimono3_messy", "1"}},
             {"inv_japan_kimono3"}, "inv_japan_kimono3", "japan_kimono1_tidy", nullptr, "task_japan_kimono3", "1"},
        Rule{"ThirdKimonoBeforeTheSecond", {{"task_japan_screen", "1"}, {"task_japan_kimono1", "1"}},
             {"inv_japan_kimono3"}, "inv_japan_kimono3", "japan_kimono1_tidy", "JAPAN_NATSUMI_KIMONOORDER",
             "task_japan_kimono3", "(none)", "then 2"},
        Rule{"KimonoOnTheFallenScreen", {{"japan_kimono1_messy", "1"}}, {"inv_japan_kimono1"}, "inv_japan_kimono1",
             "japan_screen_messy", "JAPAN_NATSUMI_SCREENFIRST", "task_japan_kimono1", "(none)", "stand it up"},
        Rule{"TableBeforeTheFirstBowlIsTaken", {}, {"inv_japan_table"}, "inv_japan_table", "tablezone",
             "JAPAN_NATSUMI_BOWLSFIRST", "task_japan_table", "(none)", "bowl 1"},
        Rule{"TeapotBeforeItsMat", {{"task_japan_table", "1"}, {"task_japan_bento", "1"}}, {"inv_japan_teapot"},
             "inv_japan_teapot", "japan_bento_tidy", nullptr, "task_japan_teapot", "(none)"},
        Rule{"MatOnTheTable", {{"task_japan_table", "1"}}, {"inv_japan_underteapot"}, "inv_japan_underteapot",
             "japan_table_tidy", nullptr, "task_japan_underteapot", "1"},
        Rule{"TeapotOnItsMat", {{"task_japan_table", "1"}, {"task_japan_underteapot", "1"}}, {"inv_japan_teapot"},
             "inv_japan_teapot", "japan_underteapot_tidy", nullptr, "task_japan_teapot", "1"},
        Rule{"IncenseBeforeItsRoomIsClear", {}, {"inv_japan_encensfull"}, "inv_japan_encensfull", "encenszone",
             "JAPAN_NATSUMI_NOROOM", "task_japan_encens", "(none)", "teapot mat and table piece 3"},
        Rule{"IncenseOnceTheMatAndThirdPieceAreTaken",
             {{"japan_underteapot_messy", "1"}, {"japan_table_messy[3]", "1"}}, {"inv_japan_encensfull"},
             "inv_japan_encensfull", "encenszone", nullptr, "task_japan_encens", "1"},
        Rule{"UnlitTorchInItsHolder", {}, {"inv_japan_torchoff"}, "inv_japan_torchoff", "torchzone",
             "JAPAN_NATSUMI_LIGHTFIRST", "task_japan_torch", "(none)"},
        Rule{"TorchBeforeTheIncenseBurns", {{"task_japan_candlelamplight", "1"}}, {"inv_japan_torchon"},
             "inv_japan_torchon", "torchzone", "JAPAN_NATSUMI_STILLNEED", "task_japan_torch", "(none)"},
        Rule{"CandleLampLitTwice", {{"task_japan_candlelamp", "1"}, {"task_japan_candlelamplight", "1"}},
             {"inv_japan_torchon"}, "inv_japan_torchon", "japan_candlelamp_tidy", "JAPAN_NATSUMI_DEJAFAIT",
             "task_japan_candlelamplight", "1"}),
    [](const auto& info) { return std::string(info.param.szName); });

// A place filled on an earlier visit shows what fills it, and no longer the empty place with
// its caption under it.
TEST(BedroomAgain, ShowsTheIncenseInItsPlaceWithoutThePlace) {
    gamedriver::GameDriver game;
    // The incense task is done and the stick and holder are marked taken, as on an earlier visit.
    // The inventory is empty, so whatever is shown comes from the variables alone when the scene
    // is entered.
    ASSERT_TRUE(game.startFromProfile(bedroom({{"task_japan_encens", "1"}, {"japan_encensstick_messy", "1"},
                                               {"japan_encensholder_messy", "1"}},
                                              {})));
    Story world(game);
    // Lets the scene finish entering before asking what it shows.
    world.settle();
    EXPECT_TRUE(world.shown("japan_encensfull_tidy"));
    EXPECT_FALSE(world.shown("encenszone"));
}

// Every tidy task done but the one the case leaves for last.
Values allTidyBut(const char* szLast) {
    Values values;
    // Skips only the task whose name equals szLast exactly. A szLast that matches none of the
    // fifteen leaves all of them set.
    for (const char* szTask :
         {"task_japan_screen", "task_japan_bed", "task_japan_stones", "task_japan_torch", "task_japan_table",
          "task_japan_teapot", "task_japan_underteapot", "task_japan_bonzai", "task_japan_candlelamp",
          "task_japan_candlelamplight", "task_japan_encens", "task_japan_encenslight", "task_japan_bento",
          "task_japan_veil", "task_japan_leaves"})
        if (std::string(szTask) != szLast) values.push_back({szTask, "1"});
    // Added for every case, it marks the torch as already picked up from where it lay.
    values.push_back({"japan_torch_messy", "1"});
    return values;
}

// The one task left undone and how to do it: use szItem on szObject, or click szObject when szItem
// is null.
struct Last {
    const char* szTask;
    const char* szItem;
    const char* szObject;
};

void PrintTo(const Last& l, std::ostream* os) { *os << l.szTask; }

class LastThing : public ::testing::TestWithParam<Last> {};

TEST_P(LastThing, EndsTheRoomOnceWhateverItIs) {
    const Last& l = GetParam();
    gamedriver::GameDriver game;
    std::vector<const char*> items;
    // The inventory holds only the finishing item, and nothing for the cases that end with a
    // click.
    if (l.szItem) items.push_back(l.szItem);
    ASSERT_TRUE(game.startFromProfile(bedroom(allTidyBut(l.szTask), items)));
    Story world(game);
    world.settle();
    // Checked before the action, so that the ending is shown to come from the last thing and not
    // from loading a profile with everything else done.
    EXPECT_EQ(world.value("task_japan_tidy"), "0");
    // Clearing the log here means the GoToScene count below sees only what follows the final
    // action.
    testsupport::clearLog();
    if (l.szItem)
        ASSERT_TRUE(game.useItemOn(l.szItem, l.szObject));
    else
        ASSERT_TRUE(game.clickObject(l.szObject));
    // The vision must appear within 600 steps of runUntil; otherwise the case stops.
    ASSERT_TRUE(game.runUntil([&] { return world.shown("japan_tidyvision"); }, 600));
    EXPECT_EQ(world.value("task_japan_tidy"), "1");
    ASSERT_TRUE(world.runUntilScene("japan_mainscreen"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "completed");
    const auto log = game.log();
    // Exactly one GoToScene into the completed courtyard must be logged. A count of 0 means no
    // ending, and 2 means the ending fired again.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("GoToScene(japan_mainscreen,completed)") != std::string::npos;
                            }),
              1);
}

// substr(11) drops the eleven characters of "task_japan_", naming the cases torch, bonzai and
// veil. The torch ends the room by an item, the other two by a click.
INSTANTIATE_TEST_SUITE_P(Things, LastThing,
                         ::testing::Values(Last{"task_japan_torch", "inv_japan_torchon", "torchzone"},
                                           Last{"task_japan_bonzai", nullptr, "japan_bonzai_messy"},
                                           Last{"task_japan_veil", nullptr, "japan_veil_messy"}),
                         [](const auto& info) { return std::string(info.param.szTask).substr(11); });

}  // namespace
