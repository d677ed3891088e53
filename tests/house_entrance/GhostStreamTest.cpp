// A room's ghost murmur loops silently for the stay and stops when the room lets it go; no
// murmur plays anywhere in the first chapter, which has no ghost room.
#include <gtest/gtest.h>

#include "engine/media/KSound.h"
#include "game/locations/GhostStream.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TestSupport.h"

namespace {

std::string murmurFile() {
    testsupport::TempDir dir;
    dir.write("list.txt", "sounds/ghost_longvoice_test.ogg tone 2 freq=220 amp=0.3\n");
    EXPECT_EQ(testsupport::runTool("makesound", {"--list", dir.str() + "/list.txt", dir.str() + "/out"}), 0);
    const std::vector<uint8_t> bytes = testsupport::readFile(dir.str() + "/out/sounds/ghost_longvoice_test.ogg");
    return std::string(bytes.begin(), bytes.end());
}

TEST(GhostStream, LoopsUntilStoppedOrLetGo) {
    gamedriver::Options options;
    options.extraFiles = {{"sounds/ghost_longvoice_test.ogg", murmurFile()}};
    gamedriver::GameDriver game(options);
    game.start();
    KSound* lpStream = nullptr;
    {
        location::GhostStream ghost;
        EXPECT_EQ(ghost.get(), nullptr);
        ghost.open("test");
        lpStream = ghost.get();
        ASSERT_NE(lpStream, nullptr);
        game.frame(10);
        EXPECT_TRUE(lpStream->isPlaying());
        ghost.stop();
        EXPECT_EQ(ghost.get(), nullptr);
        EXPECT_FALSE(lpStream->isPlaying());
        ghost.stop();  // a second stop changes nothing
        ghost.open("test");
        game.frame(10);
        EXPECT_TRUE(lpStream->isPlaying()) << "the music bank keeps the same stream";
    }
    EXPECT_FALSE(lpStream->isPlaying()) << "a room that goes lets its murmur go";
}

}  // namespace
