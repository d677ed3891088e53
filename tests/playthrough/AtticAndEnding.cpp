// The last parts of the story: the attic door and its pentagram, the attic and the ritual on
// its pentacle, Nathan and the passage below; the underworld's offerings, souls and ferryman;
// then the gods' door, Nathan's end in the attic, the last video, the credits and the menu.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/ui/KUIButton.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/director/ESceneDirectorHud.h"
#include "tests/playthrough/FrameShot.h"
#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

namespace {

// The message box waiting for the player is closed by its button.
void answerMessage(storytest::Story& story) {
    ESceneDirector* lpDirector = story.game().director();
    ASSERT_TRUE(lpDirector->isMessageBoxShown()) << "no message in " << story.game().sceneId();
    // The box fades in before its button takes a click.
    story.game().runFor(400);
    ASSERT_TRUE(story.game().clickElement(lpDirector->getHud()->getButton(ESceneDirectorHud::BUTTON_MESSAGE_OK)));
    story.settle();
    EXPECT_FALSE(lpDirector->isMessageBoxShown());
}

// The vale's calling place brings the next soul, which is given its three offerings.
void saveSoul(storytest::Story& story, int nSoul, std::initializer_list<const char*> offerings) {
    const std::string soul = "hell_vale_soul_" + std::to_string(nSoul);
    story.click("hell_vale_hands_zone");
    ASSERT_TRUE(story.shown(soul)) << soul;
    for (const char* szItem : offerings) story.use(szItem, soul);
    EXPECT_FALSE(story.shown(soul)) << soul;
    EXPECT_EQ(story.value(("task_hell_savesoul_" + std::to_string(nSoul)).c_str()), "1");
}

void atticDoor(storytest::Story& story) {
    chapter(story, "Attic: the door and its pentagram");
    // The way home of the second of Egypt and the Middle Ages ends in its room upstairs.
    const std::string here = story.game().sceneId();
    if (here == "bathroom" || here == "house_room2") story.click("back");
    ASSERT_EQ(story.game().sceneId(), "firstfloor");
    story.click("house_atticdoor");
    ASSERT_EQ(story.game().sceneId(), "house_atticdoor");
    story.click("envelope_attic");
    story.use("inv_bathroom_chalk", "house_atticdoor_door_off");
    winByMoves(story);
    EXPECT_EQ(story.value("task_house_activeatticdoor"), "1");
    story.use("inv_room2_flask", "house_atticdoor_door_on");
    ASSERT_TRUE(story.shown("house_atticdoor_door_open"));
    saveFrame(story, "attic-door-open");

    EXPECT_EQ(story.value("task_house_openatticdoor"), "1");
    EXPECT_EQ(story.value("objective_house_atticdoor"), "1");
    EXPECT_EQ(story.value("envelope_attic"), "1");
    EXPECT_EQ(story.value("__envelope__"), "7");
    EXPECT_FALSE(story.game().hasItem("inv_bathroom_chalk"));
    EXPECT_FALSE(story.game().hasItem("inv_room2_flask"));
}

void atticRitual(storytest::Story& story) {
    chapter(story, "Attic: the pendant, the ritual and Nathan");
    story.click("house_atticdoor_door_open");
    ASSERT_EQ(story.game().sceneId(), "house_attic");
    answerMessage(story);
    expectItems(story, {"inv_hexagramme_final"});
    EXPECT_EQ(story.value("task_house_attic_firstvisit"), "1");
    EXPECT_EQ(story.value("objective_house_atticritual"), "0");

    story.click("house_attic_pentacle_zone");
    ASSERT_EQ(story.game().sceneId(), "house_attic_pentacle");
    story.use("inv_hexagramme_final", "house_attic_pentacle_zone");
    story.forget();
    // The won ritual leads back to the attic, where Nathan shows himself and attacks; the dark
    // tunnel follows, and Seth's welcome below: one cut-scene the player only watches.
    winByMoves(story);
    EXPECT_EQ(story.value("task_house_attic_untangle"), "1");
    EXPECT_EQ(story.value("objective_house_atticritual"), "1");
    ASSERT_EQ(story.game().sceneId(), "hell_mainscreen");
    EXPECT_TRUE(story.heard("ATTIC_NATHAN1"));
    EXPECT_TRUE(story.heard("ATTIC_NATHAN10"));
    EXPECT_TRUE(story.heard("HELL_SETH_HELP"));
    EXPECT_EQ(story.value("task_hell_meetseth"), "1");
    EXPECT_EQ(story.value("objective_hell_escape"), "0");
    EXPECT_TRUE(story.shown("hell_mainscreen_seth"));
    saveFrame(story, "underworld-arrival");
}

void offerings(storytest::Story& story) {
    chapter(story, "Underworld: the offerings of the three places");
    clickAll(story, {"hell_knife", "hell_item_crow", "hell_item_beetle", "hell_item_hourglass", "hell_item_cane[1]"});

    story.click("to_styx");
    ASSERT_EQ(story.game().sceneId(), "hell_styx");
    clickAll(story, {"hell_stone", "hell_sand", "hell_sling_rope", "hell_item_clover", "hell_item_cane[3]"});
    story.forget();
    story.click("hell_charon");
    EXPECT_TRUE(story.heard("HELL_CHARON_PAY"));
    story.click("back");

    story.click("to_vale");
    ASSERT_EQ(story.game().sceneId(), "hell_vale");
    clickAll(story, {"hell_item_heart", "hell_item_butterfly", "hell_sling_stick", "hell_item_cane[2]"});
    story.use("inv_hell_knife", "hell_item_eyeball");
    story.combine("inv_hell_sling_rope", "inv_hell_sling_stick");
    story.combine("inv_hell_stone", "inv_hell_sling");
    story.combine("inv_hell_sand", "inv_hell_item_hourglass_empty");
    expectItems(story, {"inv_hell_item_cane_full", "inv_hell_item_eyeball", "inv_hell_sling_armed",
                        "inv_hell_item_hourglass_full", "inv_hell_item_crow", "inv_hell_item_beetle",
                        "inv_hell_item_clover", "inv_hell_item_heart", "inv_hell_item_butterfly"});
}

void souls(storytest::Story& story) {
    chapter(story, "Underworld: the lemon and the three souls");
    story.click("back");
    story.use("inv_hell_sling_armed", "hell_item_lemon_hangon");
    EXPECT_EQ(story.value("task_hell_falllemon"), "1");
    story.click("hell_lemon");
    story.click("to_vale");
    story.use("inv_hell_lemon", "hell_smoke");
    expectItems(story, {"inv_hell_item_fruit"});

    saveSoul(story, 1, {"inv_hell_item_heart", "inv_hell_item_clover", "inv_hell_item_beetle"});
    story.click("hell_vale_hands_zone");
    saveFrame(story, "underworld-vale-soul2");
    story.forget();
    story.click("hell_vale_soul_2");
    EXPECT_TRUE(story.heard("HELL_SOUL2_GIVE1"));
    for (const char* szItem : {"inv_hell_item_eyeball", "inv_hell_item_crow", "inv_hell_item_hourglass_full"})
        story.use(szItem, "hell_vale_soul_2");
    EXPECT_EQ(story.value("task_hell_savesoul_2"), "1");
    saveSoul(story, 3, {"inv_hell_item_butterfly", "inv_hell_item_fruit", "inv_hell_item_cane_full"});
}

void richardAndTheFerryman(storytest::Story& story) {
    chapter(story, "Underworld: Richard's soul and the ferryman");
    story.forget();
    story.click("hell_vale_hands_zone");
    EXPECT_TRUE(story.heard("HELL_SOUL4_IMOK"));
    EXPECT_TRUE(story.shown("hell_vale_soul_richard"));
    EXPECT_EQ(story.value("task_hell_foundrichard"), "1");

    story.click("back");
    story.click("hell_mainscreen_seth");
    expectItems(story, {"inv_hell_coin"});
    EXPECT_EQ(story.value("task_hell_savesoul_richard"), "1");

    story.click("to_styx");
    story.forget();
    story.use("inv_hell_coin", "hell_charon");
    // The crossing's film plays to its end, then the door.
    ASSERT_TRUE(story.runUntilScene("hell_door", 3000)) << story.game().sceneId();
    story.settle();
    EXPECT_TRUE(story.heard("HELL_CHARON_COME"));
    EXPECT_EQ(story.value("objective_hell_styx"), "1");
    EXPECT_FALSE(story.game().hasItem("inv_hell_coin"));
}

void godsDoorAndNathansEnd(storytest::Story& story) {
    chapter(story, "Ending: the gods' door and Nathan's end");
    ASSERT_EQ(story.game().sceneId(), "hell_door");
    story.click("hell_backtohouse_zone");
    story.forget();
    // The won door game leads through the tunnel back to the attic, where Nathan's end plays
    // and the last film starts: one cut-scene the player only watches.
    winByMoves(story);
    EXPECT_EQ(story.value("objective_hell_escape"), "1");
    ASSERT_EQ(story.game().sceneId(), "video_player");
    EXPECT_EQ(story.additional(), "theend");
    EXPECT_TRUE(story.heard("ATTIC_END_NATHAN1"));
    EXPECT_TRUE(story.heard("ATTIC_END_ZEZEZU5"));
    EXPECT_TRUE(story.heard("ATTIC_END_NATHAN2"));
    EXPECT_FALSE(story.heard("ATTIC_NATHAN1"));
}

void theCredits(storytest::Story& story) {
    chapter(story, "Ending: the last film and the credits");
    // The last film is watched to its end; the credits follow, and scroll away by themselves.
    ASSERT_TRUE(story.runUntil([&] { return story.heard("THEEND_SPEECH_1"); }, 600));
    story.game().runFor(1000);
    saveFrame(story, "the-last-film");
    // The film's spoken track is streamed: it ends when the sound thread has played it out,
    // which takes from 1500 to 3500 frames here depending on that thread's pace; on a loaded
    // machine that thread can fall far behind, so the wait is bounded well past that.
    ASSERT_TRUE(story.runUntilScene("vignette_cinematic", 20000)) << story.game().sceneId();
    EXPECT_EQ(story.additional(), "credits");
    story.game().runFor(8000);
    saveFrame(story, "credits");
    ASSERT_TRUE(story.runUntilScene("menu", 1500)) << story.game().sceneId();
    story.settle();
}

}  // namespace

void playAtticToUnderworld(storytest::Story& story) {
    atticDoor(story);
    if (::testing::Test::HasFatalFailure()) return;
    atticRitual(story);
}

void playUnderworld(storytest::Story& story) {
    offerings(story);
    if (::testing::Test::HasFatalFailure()) return;
    souls(story);
    if (::testing::Test::HasFatalFailure()) return;
    richardAndTheFerryman(story);
}

void playEnding(storytest::Story& story) {
    godsDoorAndNathansEnd(story);
    if (::testing::Test::HasFatalFailure()) return;
    theCredits(story);
}

}  // namespace playthrough
