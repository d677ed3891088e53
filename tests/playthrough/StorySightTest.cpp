// The story's sight judges what a player sees of the hall at the end of the first chapter: a
// door drawn with its caption is found and leads where its caption says; a bare zone, a hidden
// picture, a missing object and a caption naming another place are not.
#include <gtest/gtest.h>

#include <string>

#include "tests/playthrough/PlayThrough.h"
#include "tests/support/StorySight.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(StorySight, JudgesTheHallAsAPlayerSeesIt) {
    gamedriver::GameDriver game(storytest::longFrames());
    storytest::Story story(game);
    story.start("house_hall", storytest::endOfHouseFirstChapter());
    ASSERT_EQ(game.sceneId(), "house_hall");

    EXPECT_EQ(storysight::captionOf("pictures/house/hall_corridordoor.png"), "Corridor door");
    EXPECT_EQ(storysight::placeCaptions("corridor"), "The corridor");
    EXPECT_EQ(storysight::universeOf("corridor"), "house");
    EXPECT_EQ(storysight::exitOf("corridor"), "corridor");

    EXPECT_EQ(storysight::undrawnReason("corridor"), "");
    EXPECT_EQ(storysight::undrawnReason("corridor", "corridor"), "");
    EXPECT_EQ(storysight::undrawnReason("house_hall_plant"), "");
    const std::string elsewhere = storysight::undrawnReason("corridor", "house_livingroom");
    EXPECT_TRUE(has(elsewhere, "does not say it leads to house_livingroom")) << elsewhere;
    EXPECT_TRUE(has(storysight::undrawnReason("parvis"), "bare zone")) << storysight::undrawnReason("parvis");
    EXPECT_EQ(storysight::undrawnReason("hall_rope"), "it is hidden");
    EXPECT_EQ(storysight::undrawnReason("no_such_thing"), "no such object");
    EXPECT_EQ(storysight::exitOf("house_hall_plant"), "");
}

}  // namespace
