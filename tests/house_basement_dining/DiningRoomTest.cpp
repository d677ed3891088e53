// The dining-room chapter through the driver: the first meeting, the room restored, the
// clock's drawers, the book and the boat, the treasure and the passage to the island; back
// from the island the farewell, Nathan's third meeting and the hook.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/locations/house/SceneDiningRoom.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/scene/SceneObjectParticleEmitter.h"
#include "tests/support/StoryDriver.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// The player is declared after the driver because it binds to it in its initializer, and members
// are built in declaration order.
class DiningRoom : public ::testing::Test {
protected:
    gamedriver::GameDriver game{storytest::storyFrames(50)};
    storytest::Story rooms{game};
};

// The ghost's hint names the first step announced and not done; a step never announced does
// not stop the chain.
TEST(DiningRoomHints, TheFirstPendingStepDecides) {
    // Each row pairs the bank values with the hint SceneDiningRoom::HintFor must return for them.
    struct Row {
        Values values;
        const char* szHint;
    };
    // "0" marks a step that was announced and is still pending, "1" a step that is done, and a
    // missing key a step never announced. For example, putvase 1 with openrightwindow 0 passes the
    // done vase and the never-announced fire and lands on the key hint. An empty bank gives the
    // general progress hint.
    const std::vector<Row> rows = {
        {{}, "DININGROOM_MURRAY_PROGRESS"},
        {{{"task_house_dining_putvase", "0"}, {"task_house_dining_stopfire", "0"}}, "DININGROOM_MURRAY_ORDER"},
        {{{"task_house_dining_putvase", "1"}, {"task_house_dining_stopfire", "0"}}, "DININGROOM_MURRAY_DANGERFIRE"},
        {{{"task_house_dining_putvase", "1"}, {"task_house_dining_openrightwindow", "0"}}, "DININGROOM_MURRAY_KEY"},
        {{{"task_house_dining_firstdrawer", "0"}, {"task_house_dining_openboat", "0"}}, "DININGROOM_MURRAY_CLOCK"},
        {{{"task_house_dining_firstdrawer", "1"}, {"task_house_dining_seconddrawer", "0"}},
         "DININGROOM_MURRAY_2DRAWER"},
        {{{"task_house_dining_seconddrawer", "1"}, {"task_house_dining_openboat", "0"}},
         "DININGROOM_MURRAY_WHERETRE"},
        {{{"task_house_dining_openboat", "1"}}, "DININGROOM_MURRAY_GIVEME"},
    };
    for (const Row& row : rows) {
        // The bank is cleared before each row so no value leaks in from the previous row. It is
        // cleared again after the loop so later tests start empty.
        EGlobalBank::CleanUp();
        for (const auto& [key, value] : row.values) EGlobalBank::setValue(key.c_str(), value.c_str());
        // No game is started: the hint comes from the bank values set just above.
        EXPECT_STREQ(SceneDiningRoom::HintFor(), row.szHint) << row.szHint;
    }
    EGlobalBank::CleanUp();
}

// True only when the current scene has an emitter of that name and it is running. A missing
// emitter counts as not emitting.
bool emitting(gamedriver::GameDriver& game, const char* szName) {
    SceneObjectParticleEmitter* lpEmitter = game.scene()->GetEmitterObject(szName);
    return lpEmitter && lpEmitter->_bRunning;
}

TEST_F(DiningRoom, FirstEntryOnAnEmptyProfileMeetsTheGhostWithoutFire) {
    // The value list is empty, so no chapter flag is set and the entry plays as the first meeting.
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen("house_diningroom", {})));
    rooms.settle();
    EXPECT_FALSE(emitting(game, "fire_carpet"));
    EXPECT_FALSE(rooms.shown("firezone"));
    EXPECT_FALSE(rooms.heard("DININGROOM_MURRAY_BAILLE"));
    EXPECT_TRUE(rooms.heard("DININGROOM_MURRAY_HELLO"));
    EXPECT_TRUE(rooms.heard("DININGROOM_ZEZEZU_OKLETSTRY"));
    EXPECT_TRUE(rooms.shown("pirate_sit"));
    EXPECT_EQ(rooms.value("task_house_findfirstghost"), "1");
    EXPECT_EQ(rooms.value("task_house_dining_contactghost"), "1");
    EXPECT_EQ(rooms.value("objective_house_tinyboat"), "0");
    EXPECT_EQ(rooms.value("task_house_dining_putvase"), "0");
    // "(none)" stands for a key that is not set: the fire step is not announced at the first
    // entry.
    EXPECT_EQ(rooms.value("task_house_dining_stopfire"), "(none)");

    // Clearing what was heard lets the check below see only the line the click brings.
    rooms.forget();
    rooms.click("pirate_sit");
    EXPECT_TRUE(rooms.heard("DININGROOM_MURRAY_ORDER"));
}

// Leaving in the middle of the ghost's line leaves no murmur playing.
TEST_F(DiningRoom, LeavingDuringAGhostLineStopsTheMurmur) {
    ASSERT_TRUE(game.startFromProfile(storytest::profileTutorialSeen(
        "house_diningroom", {{"task_house_dining_contactghost", "1"}, {"task_house_dining_putvase", "0"}})));
    rooms.settle();
    ASSERT_TRUE(game.clickObject("pirate_sit"));
    // Waiting for the line puts the jump in the middle of the ghost's speech, while the island
    // murmur is playing.
    ASSERT_TRUE(rooms.runUntilHeard("DININGROOM_MURRAY_ORDER"));
    ASSERT_TRUE(storytest::murmurPlaying("island"));
    // The jump goes straight to the hall. The few extra frames below let the murmur stop before
    // the check.
    game.director()->GoToScene("house_hall", "", false);
    ASSERT_TRUE(game.runUntilScene("house_hall"));
    game.frame(5);
    EXPECT_FALSE(storytest::murmurPlaying("island"));
}

// Each row: the bank before the clock opens, the button presses (L or R), then the line the
// heroine says or the drawer that opens.
TEST_F(DiningRoom, TheClockOpensItsDrawersOnlyAtTheirSettingsAndTheirTurn) {
    // szLine is the refusal line expected; szShown is a drawer piece or a dial picture expected
    // after the presses.
    struct Row {
        const char* szName;
        Values values;
        std::string presses;
        const char* szLine;    // or null
        const char* szShown;   // or null
    };
    // Every row except the first starts from the cleaned picture, which makes the clock's code
    // known. with() appends a row's own values to it.
    const Values clean = {{"task_house_dining_cleanpicture", "1"}};
    auto with = [&](Values extra) {
        Values v = clean;
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    // Traced from the dials at 1 and 5: "LLLLRRR" turns the left dial to 5 and the right to 8, the
    // first drawer's setting. "LLLRRR" stops at 4 and 8, so only p4 shows. With no firstdrawer
    // value, the right setting still leaves the dial picture p5 and no piece. "LLRRRR" gives 3 and
    // 1, the second drawer's setting.
    const std::vector<Row> rows = {
        {"code unknown", {{"task_house_dining_firstdrawer", "0"}}, "L", "DININGCLOCK_ZEZEZU_DONTKNOW", nullptr},
        {"first at 5 and 8", with({{"task_house_dining_firstdrawer", "0"}}), "LLLLRRR", nullptr,
         "diningclock_pagepiece"},
        {"first needs its window", with({}), "LLLLRRR", nullptr, "p5"},
        {"wrong setting", with({{"task_house_dining_firstdrawer", "0"}}), "LLLRRR", nullptr, "p4"},
        {"second not asked yet", with({{"task_house_dining_firstdrawer", "1"}, {"diningclock_pagepiece", "1"}}),
         "L", "DININGCLOCK_ZEZEZU_2ND", nullptr},
        {"second at 3 and 1",
         with({{"task_house_dining_firstdrawer", "1"}, {"diningclock_pagepiece", "1"},
               {"task_house_dining_seconddrawer", "0"}}),
         "LLRRRR", nullptr, "diningclock_mastpiece"},
        {"both done", with({{"task_house_dining_firstdrawer", "1"}, {"task_house_dining_seconddrawer", "1"},
                            {"diningclock_pagepiece", "1"}, {"diningclock_mastpiece", "1"}}),
         "R", "DININGCLOCK_ZEZEZU_2ND", nullptr},
    };
    // One game serves all the rows. Instead of restarting, the bank keys the rows use are reset
    // between them.
    ASSERT_TRUE(game.startFromProfile(
        storytest::profileTutorialSeen("house_diningroom", {{"task_house_dining_contactghost", "1"}})));
    rooms.settle();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        // Removing these five keys first makes a row's absent key truly unset, rather than left
        // over from the previous row.
        for (const char* szKey : {"task_house_dining_cleanpicture", "task_house_dining_firstdrawer",
                                  "task_house_dining_seconddrawer", "diningclock_pagepiece", "diningclock_mastpiece"})
            EGlobalBank::removeValue(szKey);
        for (const auto& [key, value] : row.values) EGlobalBank::setValue(key.c_str(), value.c_str());
        // The close-up is opened after the bank is set, so the clock sees the row's values. Each
        // row's presses assume the dials start over.
        rooms.openCloseUp("vignette_diningroom_clock");
        rooms.forget();
        // 'L' presses the left button; any other character presses the right one.
        for (char c : row.presses) rooms.click(c == 'L' ? "diningclock_leftbutton" : "diningclock_rightbutton");
        if (row.szLine) {
            EXPECT_TRUE(rooms.heard(row.szLine));
            // After a spoken refusal the dial pictures p1 and g5 still show, so the press did not
            // turn a dial.
            EXPECT_TRUE(rooms.shown("p1")) << "the dials stay";
            EXPECT_TRUE(rooms.shown("g5"));
        }
        if (row.szShown) { EXPECT_TRUE(rooms.shown(row.szShown)); }
        // A drawer opened only when the expected object is a diningclock_ piece. Rows that expect
        // a dial picture such as p4 must show neither piece.
        const bool bOpens = row.szShown && std::string(row.szShown).rfind("diningclock_", 0) == 0;
        if (!bOpens) {
            EXPECT_FALSE(rooms.shown("diningclock_pagepiece"));
            EXPECT_FALSE(rooms.shown("diningclock_mastpiece"));
        }
        // Closing the close-up and settling lets the next row open it fresh.
        game.director()->CloseVignette();
        rooms.settle();
    }
}

}  // namespace
