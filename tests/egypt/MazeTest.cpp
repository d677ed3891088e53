// The maze: where each door of each room leads, the room a profile's value gives, and the
// room label.
#include <gtest/gtest.h>

#include <string>

#include "game/locations/worlds/Scene_Egypt_Maze.h"
#include "game/scene/EScene.h"
#include "tests/support/StoryDriver.h"

namespace {

struct Door {
    int nRoom;
    int nDoor;
    const char* szScene;
    const char* szAdditional;
};

constexpr int kRight[9] = {1, 2, 2, 1, 1, 3, 3, 1, 2};

// The right door of each room, clicked from room 1 on: the next room shows its number, its
// background and its figurine; the last opens on the boat room.
TEST(EgyptMaze, TheRightDoorsLeadThroughTheNineRooms) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    egypt.start("egypt_maze", {{"task_egypt_meetmummy", "1"}, {"task_egypt_openmaze", "1"}}, "");
    for (int nRoom = 1; nRoom <= 9; nRoom++) {
        SCOPED_TRACE("room " + std::to_string(nRoom));
        ASSERT_EQ(game.sceneId(), "egypt_maze");
        auto* lpMaze = static_cast<Scene_Egypt_Maze*>(game.scene());
        ASSERT_EQ(lpMaze->_nRoom, nRoom);
        EXPECT_EQ(Scene_Egypt_Maze::RoomLabel(nRoom), "Room " + std::to_string(nRoom) + "/9");
        const char* kFigurine[9] = {"02", "01", "05", "03", "04", "06", "07", "08", "09"};
        for (int n = 1; n <= 9; n++) {
            const std::string figurine = std::string("egypt_maze_fig") + kFigurine[n - 1];
            EXPECT_EQ(egypt.shown(figurine), n == nRoom) << figurine;
            if (n >= 2) { EXPECT_EQ(egypt.shown("bg0" + std::to_string(n)), n == nRoom) << n; }
        }
        EXPECT_EQ(egypt.shown("egypt_symbol_god07h"), nRoom == 9);
        egypt.click("egypt_maze_door" + std::to_string(kRight[nRoom - 1]));
        if (nRoom < 9) { EXPECT_EQ(egypt.additional(), std::to_string(nRoom + 1)); }
    }
    EXPECT_EQ(game.sceneId(), "egypt_boatroom");
    // Its arrival played, the boat room keeps no arrival code: a resumed game enters it plainly.
    EXPECT_EQ(egypt.additional(), "");
    EXPECT_EQ(game.global("__lastadditionalname__"), "");
}

// Every other door of every room leads back to the entry, where the heroine says she is
// lost and the mummy does not come again.
TEST(EgyptMaze, EveryWrongDoorLeadsBackToTheEntry) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    egypt.start("egypt_mazeentry", {{"task_egypt_meetmummy", "1"}, {"task_egypt_openmaze", "1"}});
    for (int nRoom = 1; nRoom <= 9; nRoom++) {
        for (int nDoor = 1; nDoor <= 3; nDoor++) {
            if (kRight[nRoom - 1] == nDoor) continue;
            SCOPED_TRACE("room " + std::to_string(nRoom) + ", door " + std::to_string(nDoor));
            egypt.enter("egypt_maze", std::to_string(nRoom));
            ASSERT_EQ(static_cast<Scene_Egypt_Maze*>(game.scene())->_nRoom, nRoom);
            egypt.forget();
            ASSERT_TRUE(game.clickObject("egypt_maze_door" + std::to_string(nDoor)));
            ASSERT_TRUE(game.runUntil(
                [&] {
                    egypt.listen();
                    return egypt.heard("EGYPT_NEFERES_LOST");
                },
                300));
            EXPECT_EQ(game.sceneId(), "egypt_mazeentry");
            EXPECT_EQ(egypt.additional(), "lost");
            EXPECT_FALSE(egypt.heard("EGYPT_MUMMY_RITUAL1"));
        }
    }
}

TEST(EgyptMaze, AProfileValueThatIsNoRoomIsRoomOne) {
    const struct {
        const char* szValue;
        int nRoom;
    } kCases[] = {
        {"", 1},  {"1", 1},  {"5", 5},  {"9", 9},    {"7b", 7},         {"0", 1},
        {"10", 1}, {"-3", 1}, {"abc", 1}, {" 4", 1}, {"99999999999999", 1}, {"004", 4},
    };
    for (const auto& c : kCases) EXPECT_EQ(Scene_Egypt_Maze::RoomOf(c.szValue), c.nRoom) << '"' << c.szValue << '"';
}

// A damaged profile resumes in room 1, says so in the log, and the game goes on.
TEST(EgyptMaze, ADamagedProfileResumesInRoomOne) {
    gamedriver::GameDriver game{storytest::storyFrames(40)};
    storytest::Story egypt(game, storytest::kReadingPlayer);
    egypt.start("egypt_mazeentry", {{"task_egypt_meetmummy", "1"}});
    egypt.enter("egypt_maze", "12");
    EXPECT_EQ(static_cast<Scene_Egypt_Maze*>(game.scene())->_nRoom, 1);
    // (Entering a scene logs more than the log holds: the line is read from a second look.)
    game.clearLog();
    EXPECT_EQ(Scene_Egypt_Maze::RoomOf("12"), 1);
    EXPECT_TRUE(testsupport::logContains("Scene_Egypt_Maze: no room \"12\", room 1 instead, WARNING"));
    EXPECT_TRUE(egypt.shown("egypt_maze_fig02"));
    EXPECT_FALSE(egypt.shown("bg02"));
    egypt.click("egypt_maze_door1");
    EXPECT_EQ(egypt.additional(), "2");
}

// The label is the table's text, a blank and the room over nine; a text holding format
// directives is printed as it stands.
TEST(EgyptMaze, TheRoomLabelNeverUsesTheTableTextAsAFormat) {
    gamedriver::Options options = storytest::storyFrames(40);
    options.extraFiles = {{"l10n/tradfile.txt", "EGYPT_MAZE_ROOM\t%s%n%d\n"}};
    gamedriver::GameDriver game(options);
    game.start();
    EXPECT_EQ(Scene_Egypt_Maze::RoomLabel(4), "%s%n%d 4/9");
    EXPECT_EQ(Scene_Egypt_Maze::RoomLabel(9), "%s%n%d 9/9");
}

}  // namespace
