// The first part of the play-through on its own: from an empty state folder a new player in
// adventure mode who declines the tutorial, up to the arrival in the Inca world.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tests/playthrough/FrameShot.h"
#include "tests/playthrough/PlayThrough.h"

namespace {

// Long frames, with the sound taken as a sound card takes it: a spoken line ends with its voice.
gamedriver::Options options() {
    gamedriver::Options options = storytest::longFrames();
    options.bPullSound = true;
    return options;
}

TEST(PlayThroughPart, DISABLED_NewGameToInca) {
    gamedriver::GameDriver game(options());
    storytest::Story story(game);
    playthrough::takeChapterLog(story);  // nothing left over from an earlier test
    const auto start = std::chrono::steady_clock::now();
    game.start();
    playthrough::playNewGame(story, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playthrough::saveFrame(story, "pt1-new-game");
    playthrough::playHouseToInca(story);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(game.sceneId(), "inca_mainscreen");
    EXPECT_EQ(story.value("__mode_adventure__"), "1");
    EXPECT_EQ(story.value("__tutorial__"), "0");
    EXPECT_EQ(story.value("__envelope__"), "3");
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "%s%llu frames, %.1f s\n", playthrough::takeChapterLog(story).c_str(),
                 static_cast<unsigned long long>(game.frameCount()), fSeconds);
}

}  // namespace
