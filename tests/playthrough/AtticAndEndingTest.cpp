// The attic's, the underworld's and the ending's parts of the play-through, each started from
// the profile the earlier parts leave.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/playthrough/PlayThrough.h"

namespace {

using storytest::atTheLastDoor;
using storytest::beforeTheAttic;

// The story is declared after the game it is built on, so the game already exists when the story
// is made and outlives it; the clock starts when the run is made.
struct TimedStory {
    gamedriver::GameDriver game{storytest::longFrames()};
    storytest::Story story{game};
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    // Runs even when a fatal assertion ends the test early, so the chapter report, total frames
    // and wall time always reach stderr; taking the log also empties it for the next test.
    ~TimedStory() {
        const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "%s%llu frames, %.1f s\n", playthrough::takeChapterLog(story).c_str(),
                     static_cast<unsigned long long>(game.frameCount()), fSeconds);
    }
};

TEST(PlayThroughPart, DISABLED_AtticAndEnding) {
    TimedStory run;
    run.story.start("house_room2", beforeTheAttic());
    playthrough::playAtticToUnderworld(run.story);
    // The parts return early on a fatal failure, so the test stops here rather than going on from
    // a wrong scene.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.game.sceneId(), "hell_mainscreen");
    playthrough::playUnderworld(run.story);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.game.sceneId(), "hell_door");
    // The chain restarts the program here.
    run.story.restartAndResume();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.game.sceneId(), "hell_door");
    playthrough::playEnding(run.story);
    EXPECT_EQ(run.game.sceneId(), "menu");
}

TEST(PlayThroughPart, DISABLED_AtticAndEndingFromTheLastDoor) {
    TimedStory run;
    // Starts from the profile saved at the last door, so the ending runs without the earlier
    // parts.
    run.story.start("hell_door", atTheLastDoor());
    playthrough::playEnding(run.story);
    EXPECT_EQ(run.game.sceneId(), "menu");
}

}  // namespace
