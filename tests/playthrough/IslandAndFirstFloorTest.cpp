// The island and first-floor part alone, from a prepared profile equal to what the story holds
// when the player is back from Japan in the basement.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/playthrough/PlayThrough.h"

namespace {

// A page of the saved diary: a picture and a text, or a piece of the envelope's letter.
std::string page(const std::string& picture, const std::string& text) {
    // One diary entry: picture, then text, then three fields left at 0, closed by a semicolon;
    // entries are simply concatenated into one string.
    return "i:" + picture + ",s:" + text + ",0,0,0,;";
}
// A letter entry has no picture of its own: it sets its first field to 1 where a page has 0 and
// carries the fraternity logo after its fields.
std::string letter(const std::string& text) {
    return "b:letterpaper.png,s:" + text + ",1,0,0,i:logofraternity.png,;";
}

// What the house, the Inca world and Japan leave: every earlier task done, the dining room's
// door open, the objective to free Murray given and the rope lying in the basement.
storytest::Values backFromJapan() {
    // The entries follow the story's order up to the basement; DIARY_HALL2 is written out by hand
    // because its picture comes after its fields, which neither helper produces.
    const std::string diary = page("diary_out.png", "DIARY_OUT") + letter("ENVELOPE_PARVIS") +
                              page("diary_hall.png", "DIARY_HALL1") + "s:DIARY_HALL2,0,0,0,i:diary_medaillon.png,;" +
                              page("diary_living1.png", "DIARY_LIVING1") + letter("ENVELOPE_LIVINGROOM") +
                              page("diary_living2.png", "DIARY_LIVING2") + page("diary_hall.png", "DIARY_NATHAN2") +
                              letter("ENVELOPE_CORRIDOR") + page("diary_basement1.png", "DIARY_BASEMENT1") +
                              letter("ENVELOPE_BASEMENT") + page("diary_basement2.png", "DIARY_BASEMENT2");
    // The envelope count of 4 matches the four envelope flags set below; the dining room and
    // first-floor envelopes are left for this part to collect.
    return {{"__mode_adventure__", "1"},
            {"__diary__", diary},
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
    // The part picks up the rope only if it is shown and then asserts the player holds it, so a
    // missing rope would fail far from its cause.
    ASSERT_TRUE(story.shown("basement_rope"));
    // Without this check, a profile whose diary was not loaded would fail only the diary checks at
    // the end.
    ASSERT_NE(story.value("__diary__").find("DIARY_BASEMENT2"), std::string::npos) << "the saved diary was not read";
    // Frames are counted from here so the printed total leaves out the start-up.
    const uint64_t nFirstFrame = game.frameCount();
    playthrough::playIslandAndFirstFloor(story);
    std::fprintf(stderr, "%s%llu frames\n", playthrough::takeChapterLog(story).c_str(),
                 static_cast<unsigned long long>(game.frameCount() - nFirstFrame));
    // playIslandAndFirstFloor stops at the first fatal failure, so this ends the test before the
    // final checks report its after-effects.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    story.settle();
    EXPECT_EQ(game.sceneId(), "firstfloor");
    // 4 from the profile plus the dining room's and the first floor's envelopes gives 6.
    EXPECT_EQ(story.value("__envelope__"), "6");
    const std::string diary = story.value("__diary__");
    // DIARY_BASEMENT2 from the profile must still be present next to the five entries this part
    // adds.
    for (const char* szText : {"DIARY_BASEMENT2", "DIARY_DINING1", "ENVELOPE_DININGROOM", "DIARY_DINING2",
                               "DIARY_NATHAN3", "ENVELOPE_FIRSTFLOOR"})
        EXPECT_NE(diary.find(szText), std::string::npos) << szText;
}

}  // namespace
