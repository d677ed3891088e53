// A figurine left in the maze: from the boat room the player walks back to the maze entry,
// crosses the maze again to the room that still holds it, takes it and returns to the boat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/StoryDriver.h"

namespace egypt_way_back_test {

// The right door of each room (rooms 1 to 9).
constexpr int kRightDoors[9] = {1, 2, 2, 1, 1, 3, 3, 1, 2};

TEST(EgyptMazeWayBack, AFigurineLeftInRoomFiveIsFetchedFromTheBoatRoom) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    storytest::Values values = {{"task_egypt_openmaze", "1"}, {"task_egypt_meetmummy", "1"},
                                {"objective_egypt_laby", "1"}};
    // Every figurine but room 5's taken on the way through.
    std::vector<std::string> items;
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9}) {
        items.push_back("inv_egypt_fig0" + std::to_string(n));
        values.push_back({"egypt_maze_fig0" + std::to_string(n), "1"});
    }
    values.push_back({"__inventory__", storytest::inventory(items, "egypt")});
    story.start("egypt_boatroom", values, "from_maze");
    ASSERT_FALSE(game.hasItem("inv_egypt_fig04"));

    story.click("back");
    ASSERT_TRUE(story.runUntilScene("egypt_mazeentry"));
    story.settle();
    story.click("egypt_maze_zone");
    ASSERT_TRUE(story.runUntilScene("egypt_maze"));
    story.settle();
    for (int nRoom = 1; nRoom <= 9; nRoom++) {
        if (nRoom > 1) {
            ASSERT_EQ(story.additional(), std::to_string(nRoom));
        }
        if (nRoom == 5) {
            ASSERT_TRUE(story.shown("egypt_maze_fig04")) << "room 5 still holds its figurine";
            story.click("egypt_maze_fig04");
        }
        story.click("egypt_maze_door" + std::to_string(kRightDoors[nRoom - 1]));
    }
    ASSERT_TRUE(story.runUntilScene("egypt_boatroom"));
    EXPECT_TRUE(game.hasItem("inv_egypt_fig04"));
}

}  // namespace egypt_way_back_test
