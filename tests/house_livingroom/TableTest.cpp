// The statuette on the living-room table: which symbols wake which power and when a power
// counts, the parts refused out of order, an activation that swallows input and whose sounds
// stop when the player leaves, and slot values from a damaged profile.
#include <gtest/gtest.h>

#include "engine/media/KSound.h"
#include "game/player/EGlobalBank.h"
#include "game/director/ESceneDirector.h"
#include "game/assets/ESoundBank.h"
#include "tests/support/StoryDriver.h"

namespace {

using storytest::Values;

// The statuette rebuilt on the table; the powers not asked for, so that the room the
// powers return to stays quiet.
Values rebuilt(bool bLeftEye, Values more = {}) {
    // The chapter-end values come first; the keys below and then the caller's extra values are
    // appended after them, in that order.
    Values values = storytest::endOfHouseFirstChapter();
    for (const char* szKey : {"task_living_discover", "task_house_livingroom_placebook", "task_living_table_discover",
                              "task_house_livingroom_repairstatuette", "task_obj4effect",
                              "task_house_living_comment4effects"})
        values.push_back({szKey, "1"});
    // The second test passes false and clicks the right eye instead, and nothing happens.
    values.push_back({"task_house_livingroom_lefteye", bLeftEye ? "1" : "0"});
    values.insert(values.end(), more.begin(), more.end());
    // The profile starts the game in the table scene; the second test asserts this after settling.
    return storytest::profile("house_livingroom_table", values);
}

// Each test gets a new driver and a new Story over it.
class Table : public ::testing::Test {
protected:
    // The sound is looked up again on every call; the third test checks it for null before asking
    // whether it plays.
    KSound* quake() { return ESoundBank::getSound("earthquake", false, false, false); }

    // Members are built in declaration order, so game exists before living is built on it.
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story living{game};
};

// Each row sets the power flags, puts two symbols in the slots and clicks the left eye; the pair
// decides which power wakes, and the power is only recorded when the one numbered before it is
// already recorded.
TEST_F(Table, EachPairOfSymbolsWakesItsPowerWhichCountsOnlyAfterTheOneBefore) {
    ASSERT_TRUE(game.startFromProfile(rebuilt(true)));
    living.settle();
    living.enter("house_livingroom");
    struct Case {
        const char* szSlot1;
        const char* szSlot2;
        // Character n-1 is the flag of power n; for example "1100" means powers 1 and 2 are
        // already recorded.
        const char* szBefore;  // powers already shown, "1" or "0" for 1 to 4
        int nPower;            // the power woken
        bool bCounts;
    };
    // Traced against the rule: power 1 has no predecessor and counts from "0000". Power 2 from
    // "0000" does not count. Power 3 counts from "1100" but not from "1000". Power 4 from "1100"
    // does not count because power 3 is missing. The third row shows that a power already recorded
    // stays recorded.
    const Case kCases[] = {
        {"statuette_symbol_blue1", "statuette_symbol_red2", "0000", 2, false},
        {"statuette_symbol_red1", "statuette_symbol_red2", "0000", 1, true},
        {"statuette_symbol_red1", "statuette_symbol_red2", "1000", 1, true},
        {"statuette_symbol_blue1", "statuette_symbol_blue2", "1000", 3, false},
        {"statuette_symbol_blue1", "statuette_symbol_blue2", "1100", 3, true},
        {"statuette_symbol_red1", "statuette_symbol_blue2", "1100", 4, false},
    };
    // Flags not asked for are removed rather than set to "0", so the check at the end of the row
    // expects "(none)" for them.
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.szSlot1) + " + " + c.szSlot2 + " after " + c.szBefore);
        for (int n = 1; n <= 4; n++) {
            const std::string key = "task_house_kapangya_effect" + std::to_string(n);
            if (c.szBefore[n - 1] == '1')
                EGlobalBank::setValue(key.c_str(), "1");
            else
                EGlobalBank::removeValue(key.c_str());
        }
        // The slots are written before entering, so the table scene reads this row's pair on
        // arrival.
        EGlobalBank::setValue("house_statuette_slot1", c.szSlot1);
        EGlobalBank::setValue("house_statuette_slot2", c.szSlot2);
        living.enter("house_livingroom_table");
        ASSERT_TRUE(living.shown(c.szSlot1));
        ASSERT_TRUE(living.shown(c.szSlot2));
        // Clears the recorded lines so the check below only sees this activation's line.
        living.forget();
        ASSERT_TRUE(game.clickObject("statuette_lefteye_off"));
        // The activation's steps end back in the living room; settling there lets its last line be
        // recorded.
        ASSERT_TRUE(living.runUntilScene("house_livingroom"));
        living.settle();
        // The DONE line of the woken power is heard whether or not the power counts.
        EXPECT_TRUE(living.heard(("HOUSE_LIVINGROOM_EFFECT" + std::to_string(c.nPower) + "DONE").c_str()));
        for (int n = 1; n <= 4; n++) {
            // For blue1 + blue2 after "1100", power 3 gives bCounts true, so the expected value is
            // "1"; power 4 is neither set before nor woken, so it stays "(none)".
            const bool bDone = c.szBefore[n - 1] == '1' || (n == c.nPower && c.bCounts);
            EXPECT_EQ(living.value(("task_house_kapangya_effect" + std::to_string(n)).c_str()), bDone ? "1" : "(none)")
                << "power " << n;
        }
    }
}

TEST_F(Table, WithOnlyTheRightEyeNothingHappensAndInputIsSwallowedMeanwhile) {
    // The eye is held in the inventory so that using it during the blink can be tried.
    ASSERT_TRUE(game.startFromProfile(
        rebuilt(false, {{"__inventory__", storytest::inventory({"inv_statuette_eye"}, "house", 1)}})));
    living.settle();
    ASSERT_EQ(game.sceneId(), "house_livingroom_table");
    ASSERT_TRUE(living.shown("emptyeye"));
    ASSERT_TRUE(living.shown("statuette_symbol_blue1"));
    living.forget();
    ASSERT_TRUE(game.clickObject("statuette_righteye_off"));
    // A few frames let the click turn the eye on before the check.
    game.frame(3);
    ASSERT_TRUE(living.shown("statuette_righteye_on"));

    // While the eye blinks: a symbol, the exit and the eye in the hand do nothing.
    ASSERT_TRUE(game.clickObject("statuette_symbol_blue1"));
    // These calls reach the game, which returns true, but the checks below show that the scene
    // ignored them.
    ASSERT_TRUE(game.clickObject("back"));
    ASSERT_TRUE(game.useItemOn("inv_statuette_eye", "emptyeye"));
    game.frame(3);
    // The slot keeps blue1; after the blink the same click moves it to red1, which proves this
    // click was swallowed.
    EXPECT_EQ(living.value("house_statuette_slot1"), "statuette_symbol_blue1");
    EXPECT_EQ(game.sceneId(), "house_livingroom_table");
    EXPECT_TRUE(game.hasItem("inv_statuette_eye"));
    // The left eye was not placed, because the eye is still held and the flag is still "0".
    EXPECT_EQ(living.value("task_house_livingroom_lefteye"), "0");

    // The blink lasts two seconds; its end speaks.
    ASSERT_TRUE(game.runUntil([&] { return living.shown("statuette_righteye_off"); }, 100));
    living.settle();
    EXPECT_TRUE(living.heard("GLOBAL_ZEZEZU_NOEFFECT2")) << "the game's own \"nothing happens\" line";
    EXPECT_TRUE(living.shown("statuette_righteye_off"));
    // No power is recorded by a right-eye activation alone.
    for (int n = 1; n <= 4; n++)
        EXPECT_EQ(living.value(("task_house_kapangya_effect" + std::to_string(n)).c_str()), "(none)");

    // Afterwards the symbols answer again.
    living.click("statuette_symbol_blue1");
    // One click moves slot 1 from blue1 to red1, and only the new picture is shown.
    EXPECT_EQ(living.value("house_statuette_slot1"), "statuette_symbol_red1");
    EXPECT_TRUE(living.shown("statuette_symbol_red1"));
    EXPECT_FALSE(living.shown("statuette_symbol_blue1"));
}

TEST_F(Table, LeavingDuringAnActivationStopsItsQuake) {
    // Blue1 + blue2 wakes power 3; with no power flags set, it does not count.
    ASSERT_TRUE(game.startFromProfile(rebuilt(
        true, {{"house_statuette_slot1", "statuette_symbol_blue1"}, {"house_statuette_slot2", "statuette_symbol_blue2"}})));
    living.settle();
    ASSERT_TRUE(game.clickObject("statuette_righteye_off"));
    // quake() is checked for null before isPlaying, because the sound may not be in the bank yet.
    ASSERT_TRUE(game.runUntil([&] { return quake() && quake()->isPlaying(); }, 100));
    // The power's steps end in the room long before the ten seconds of the quake are over.
    ASSERT_TRUE(living.runUntilScene("house_livingroom"));
    // The quake has already stopped on arrival in the room, not only after settling.
    EXPECT_FALSE(quake()->isPlaying());
    living.settle();
    EXPECT_FALSE(quake()->isPlaying());
    // A few more rooms, so the sound bank drops what the table used.
    for (const char* szScene : {"house_hall", "house_livingroom_piano", "house_livingroom", "house_hall"})
        living.enter(szScene);
    // The last room entered is the one reported.
    EXPECT_EQ(game.sceneId(), "house_hall");
}

TEST_F(Table, PartsOutOfOrderAreRefusedAndTheFireStopsWhenThePlayerLeaves) {
    const std::vector<std::string> parts = {"inv_house_statuette_part_chest", "inv_house_statuette_part_jaw",
                                            "inv_house_statuette_part_head1", "inv_house_statuette_part_head2",
                                            "inv_house_statuette_part_skull", "inv_house_zippo_full",
                                            "inv_house_brushwood", "inv_house_statuette_part_legs",
                                            "inv_house_brushwood_fagot"};
    // This profile lacks the repaired-statuette keys, so the parts go onto the ghost statuette one
    // by one.
    Values values = storytest::endOfHouseFirstChapter();
    values.push_back({"task_living_table_discover", "1"});
    values.push_back({"task_house_livingroom_placebook", "1"});
    values.push_back({"__inventory__", storytest::inventory(parts, "house", 1)});
    ASSERT_TRUE(game.startFromProfile(storytest::profile("house_livingroom_table", values)));
    living.settle();
    struct Case {
        const char* szItem;
        // For a null aside, the check only asks that some line was recorded.
        const char* szAside;  // null: the director's "no effect" remark
    };
    const Case kCases[] = {
        {"inv_house_statuette_part_chest", "HOUSE_LIVINGROOM_ZEZEZU_ORDERFLAME"},
        {"inv_house_statuette_part_jaw", "HOUSE_LIVINGROOM_ZEZEZU_ORDER"},
        {"inv_house_statuette_part_head1", "HOUSE_LIVINGROOM_ZEZEZU_ORDER"},
        {"inv_house_statuette_part_head2", "HOUSE_LIVINGROOM_ZEZEZU_ORDER"},
        {"inv_house_statuette_part_skull", "HOUSE_LIVINGROOM_ZEZEZU_ORDER"},
        {"inv_house_zippo_full", nullptr},
        {"inv_house_brushwood", nullptr},
    };
    // Each refused item stays in the inventory.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.szItem);
        // Cleared before each use, so heard() sees only that use's remark.
        living.forget();
        living.use(c.szItem, "statuetteghost");
        EXPECT_TRUE(game.hasItem(c.szItem));
        if (c.szAside)
            EXPECT_TRUE(living.heard(c.szAside));
        else
            EXPECT_FALSE(living.lines().empty()) << "no remark";
    }
    // None of the refused uses set a part flag.
    for (const char* szKey : {"task_house_statuette_part_chest", "task_house_statuette_part_jaw",
                              "task_house_statuette_part_head1", "task_house_statuette_part_head2",
                              "task_house_statuette_part_skull", "task_house_statuette_wood"})
        EXPECT_EQ(living.value(szKey), "(none)") << szKey;

    // On the legs, loose brushwood is refused with its own remark.
    living.use("inv_house_statuette_part_legs", "statuetteghost");
    // The legs are accepted, and the flame flag starts at "0".
    EXPECT_EQ(living.value("task_house_statuette_part_legs"), "1");
    EXPECT_EQ(living.value("task_house_livingroom_statuette_part_flame"), "0");
    living.forget();
    living.use("inv_house_brushwood", "statuetteghost");
    EXPECT_TRUE(living.heard("HOUSE_LIVINGROOM_ZEZEZU_BRUSHWOOD"));
    EXPECT_TRUE(game.hasItem("inv_house_brushwood"));

    // The lit fire crackles while the player stays, stops when she leaves, and is lit again
    // when she comes back.
    living.use("inv_house_brushwood_fagot", "statuetteghost");
    // The fagot is placed first, then the lighter lights it and sets the flame flag.
    living.use("inv_house_zippo_full", "statuetteghost");
    EXPECT_EQ(living.value("task_house_livingroom_statuette_part_flame"), "1");
    // The pointer is kept so that the same sound can be checked after leaving.
    KSound* lpFire = ESoundBank::getSound("woodfire", true, false, false);
    ASSERT_NE(lpFire, nullptr);
    EXPECT_TRUE(lpFire->isPlaying());
    living.click("back");
    ASSERT_EQ(game.sceneId(), "house_livingroom");
    // Leaving the table stops this sound.
    EXPECT_FALSE(lpFire->isPlaying());
    living.enter("house_livingroom_table");
    // The sound is fetched again on return, not through the kept pointer.
    EXPECT_TRUE(ESoundBank::getSound("woodfire", true, false, false)->isPlaying());
    EXPECT_TRUE(living.shown("house_statuette_wood"));
}

// Slot 1 takes only blue1 or red1, and slot 2 only blue2 or red2. Any other value falls back to
// that slot's default: blue1 for slot 1 and red2 for slot 2.
TEST_F(Table, SlotValuesOutsideTheirPicturesStartOver) {
    ASSERT_TRUE(game.startFromProfile(rebuilt(true)));
    living.settle();
    struct Case {
        const char* szSlot1;
        const char* szSlot2;
        const char* szShown1;
        const char* szShown2;
    };
    // Empty values give both defaults, and swapped pictures also give both defaults. "junk" resets
    // only slot 2, and "red1x" resets slot 1 while keeping the valid blue2.
    const Case kCases[] = {
        {"", "", "statuette_symbol_blue1", "statuette_symbol_red2"},
        {"statuette_symbol_red2", "statuette_symbol_blue1", "statuette_symbol_blue1", "statuette_symbol_red2"},
        {"statuette_symbol_red1", "junk", "statuette_symbol_red1", "statuette_symbol_red2"},
        {"statuette_symbol_red1x", "statuette_symbol_blue2", "statuette_symbol_blue1", "statuette_symbol_blue2"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("'") + c.szSlot1 + "', '" + c.szSlot2 + "'");
        EGlobalBank::setValue("house_statuette_slot1", c.szSlot1);
        EGlobalBank::setValue("house_statuette_slot2", c.szSlot2);
        // The living room is entered first, so that entering the table again reads the new values.
        living.enter("house_livingroom");
        living.enter("house_livingroom_table");
        // The corrected values are written back to the bank, not only shown.
        EXPECT_EQ(living.value("house_statuette_slot1"), c.szShown1);
        EXPECT_EQ(living.value("house_statuette_slot2"), c.szShown2);
        int nShown = 0;
        for (const char* szPicture : {"statuette_symbol_blue1", "statuette_symbol_red1", "statuette_symbol_blue2",
                                      "statuette_symbol_red2"})
            nShown += living.shown(szPicture) ? 1 : 0;
        // Exactly one picture per slot is shown.
        EXPECT_EQ(nShown, 2);
        EXPECT_TRUE(living.shown(c.szShown1));
        EXPECT_TRUE(living.shown(c.szShown2));
    }
}

}  // namespace
