// The Inca book's pages (stored, restored, held within the book) and the living room entered
// again: no first-visit scene twice, and the heroine sent back into an unfinished world.
#include <gtest/gtest.h>

#include "game/player/EGlobalBank.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Values;

// Starts from the end of the house's first chapter with the living room discovered, the book
// placed and the table discovered. Extra pairs are appended before the profile is built for
// `scene`.
Values bookPlaced(const std::string& scene, Values more = {}) {
    Values values = storytest::endOfHouseFirstChapter();
    for (const char* szKey : {"task_living_discover", "task_house_livingroom_placebook", "task_living_table_discover"})
        values.push_back({szKey, "1"});
    values.insert(values.end(), more.begin(), more.end());
    return storytest::profile(scene, values);
}

// The page shown (1 to 6), or 0 when not exactly one page shows.
int shownPage(storytest::Story& living) {
    // If no page or more than one page is shown, the function returns 0. For example, pages 2 and
    // 3 shown together count 2 and give 0, which matches no expected page.
    int nShown = 0, nPage = 0;
    for (int k = 1; k <= 6; k++)
        if (living.shown("livingroom_book_page" + std::to_string(k))) {
            nShown++;
            nPage = k;
        }
    return nShown == 1 ? nPage : 0;
}

// Each case's expected page follows from the stored string's leading digits, clamped to the book's
// six pages. For example, "3" gives page 4, "42" and the 20-digit value clamp to page 6, and "2x"
// reads 2 and gives page 3. "abc", "-1", "" and " 4" have no leading digit and give page 1.
TEST(IncaBook, TheStoredPageIsReadFromItsLeadingDigitsAndHeldWithinTheBook) {
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story living{game};
    ASSERT_TRUE(game.startFromProfile(bookPlaced("house_livingroom_table")));
    living.settle();
    struct Case {
        const char* szStored;
        int nShown;  // 1 to 6
    };
    const Case kCases[] = {{"0", 1}, {"3", 4}, {"5", 6}, {"6", 6}, {"42", 6}, {"99999999999999999999", 6},
                           {"2x", 3}, {"abc", 1}, {"-1", 1}, {"", 1}, {" 4", 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("'") + c.szStored + "'");
        // The value is stored in the bank before entering, so the book reads it as it opens.
        EGlobalBank::setValue("house_book_page", c.szStored);
        living.enter("house_incabook");
        EXPECT_EQ(shownPage(living), c.nShown);
        // The page is written back zero-based: page 6 is stored as "5".
        EXPECT_EQ(living.value("house_book_page"), std::to_string(c.nShown - 1)) << "written back as read";
        // The left arrow is hidden on the first page and the right arrow on the last.
        EXPECT_EQ(living.shown("livingroom_book_left"), c.nShown != 1);
        EXPECT_EQ(living.shown("livingroom_book_right"), c.nShown != 6);
        // The test returns to the table between cases so that each case opens the book afresh.
        living.enter("house_livingroom_table");
    }
}

TEST(IncaBook, PagesTurnWithinTheBookAndItOpensWhereItWasClosed) {
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story living{game};
    ASSERT_TRUE(game.startFromProfile(bookPlaced("house_livingroom_table")));
    living.settle();
    living.click("bookfull");
    ASSERT_EQ(game.sceneId(), "house_incabook");
    EXPECT_EQ(living.value("task_house_incabook_discover"), "1");
    EXPECT_EQ(living.value("objective_house_living_buildbase"), "0");
    EXPECT_EQ(living.value("question_house_living_buildbase_fire"), "0");

    // Page 1 has its title and subtitle, no text; the others have all four objects.
    EXPECT_EQ(shownPage(living), 1);
    EXPECT_TRUE(living.textShown("txt_title_left_page1"));
    EXPECT_TRUE(living.textShown("txt_subtitle_left_page1"));
    EXPECT_FALSE(living.shown("livingroom_book_left"));
    // Each right arrow shows the next page's text and hides the text of the page before it.
    for (int k = 2; k <= 6; k++) {
        living.click("livingroom_book_right");
        ASSERT_EQ(shownPage(living), k);
        EXPECT_TRUE(living.textShown("txt_text_page" + std::to_string(k)));
        EXPECT_TRUE(living.textShown("txt_title_left_page" + std::to_string(k)));
        EXPECT_FALSE(living.textShown("txt_text_page" + std::to_string(k - 1)));
    }
    EXPECT_FALSE(living.shown("livingroom_book_right"));
    EXPECT_EQ(living.value("house_book_page"), "5");
    // Two clicks on the left arrow from page 6 lead back to page 4.
    living.click("livingroom_book_left");
    living.click("livingroom_book_left");
    EXPECT_EQ(shownPage(living), 4);

    // Closed and opened again: the same page, and the objective is not given twice.
    living.click("back");
    ASSERT_EQ(game.sceneId(), "house_livingroom_table");
    // The objective is resolved from outside the book, so reopening the book must not set it back
    // to "0".
    EGlobalBank::ResolveObjective("house", "living_buildbase");
    living.click("bookfull");
    ASSERT_EQ(game.sceneId(), "house_incabook");
    EXPECT_EQ(shownPage(living), 4);
    EXPECT_EQ(living.value("objective_house_living_buildbase"), "1");
}

TEST(LivingRoom, EnteredAgainTheFirstVisitIsNotRepeated) {
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story living{game};
    ASSERT_TRUE(game.startFromProfile(storytest::profile("house_hall", storytest::endOfHouseFirstChapter())));
    living.settle();
    living.click("house_hall_livingdooropen");
    ASSERT_EQ(game.sceneId(), "house_livingroom");
    living.click("livingroom_page[2]");
    EXPECT_EQ(living.value("livingroom_page[2]"), "1");
    EXPECT_TRUE(game.hasItem("inv_livingroom_page"));
    // A snapshot of the book objective, which the second visit must leave unchanged.
    const std::string diary = living.value("objective_house_living_book");

    living.click("back");
    // The story's record is cleared before the second visit, so the heard and shown checks below
    // see only that visit.
    living.forget();
    living.click("house_hall_livingdooropen");
    ASSERT_EQ(game.sceneId(), "house_livingroom");
    EXPECT_FALSE(living.heard("HOUSE_LIVINGROOM_STATUETTETALK1"));
    EXPECT_FALSE(living.shown("house_livingroom_ghost"));
    EXPECT_FALSE(living.shown("livingroom_page[2]")) << "a taken page stays taken";
    EXPECT_TRUE(living.shown("livingroom_page[1]"));
    EXPECT_TRUE(living.shown("livingroom_book_ghost"));
    EXPECT_EQ(living.value("objective_house_living_book"), diary);
}

// The four powers are done but the Inca world is not resolved. Entering the living room from the
// hall then sends the heroine to the hands vignette with "inca" as its additional name.
TEST(LivingRoom, AfterTheDepartureTheUnfinishedWorldTakesTheHeroineBack) {
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story living{game};
    ASSERT_TRUE(game.startFromProfile(bookPlaced(
        "house_hall", {{"task_house_livingroom_repairstatuette", "1"}, {"task_house_kapangya4effets", "1"},
                       {"task_house_livingroom_effectsdone", "1"}})));
    living.settle();
    ASSERT_TRUE(game.clickObject("house_hall_livingdooropen"));
    ASSERT_TRUE(living.runUntilScene("vignette_hands_inca"));
    EXPECT_EQ(game.scene()->GetAdditionalName(), "inca");
}

}  // namespace
