#pragma once
// What the upstairs tests add to the story player: a settle that closes message boxes, a
// puzzle given up, and prepared profiles.
#include <string>
#include <vector>

#include "tests/support/StoryDriver.h"

namespace upstairstest {

using Values = storytest::Values;

class Upstairs : public storytest::Story {
public:
    using storytest::Story::Story;

    // Starts a prepared game in that scene (the profile holds the values) and settles.
    void startIn(const std::string& scene, Values values) { start(scene, std::move(values)); }
    // The story player's settle, an open message box closed on the way.
    void settle(int nMaxFrames = 8000) override;
    // Gives the open puzzle up (the host closes unsolved).
    void abandonPuzzle();
    bool puzzleOpen();
};

// The options of these tests: frames of 50 ms (the logic still runs in 10 ms ticks), so the
// long cut-scenes and videos take fewer drawn frames.
gamedriver::Options options();

// "item,house,0,1;" entries of the inventory for whole items of the house.
inline std::string inventory(const std::vector<std::string>& items) { return storytest::inventory(items, "house"); }

}  // namespace upstairstest
