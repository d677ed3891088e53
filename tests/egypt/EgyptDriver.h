#pragma once
// What the Egypt tests add to the story player: lines read and clicked on as a player does,
// and entering a place that checks the director really changes scene.
#include <string>

#include "tests/support/StoryDriver.h"

namespace egypttest {

using Values = storytest::Values;

class Egypt : public storytest::Story {
public:
    using storytest::Story::Story;

    // Runs until the sequencer is idle and the scene settled, recording each line spoken;
    // each line is clicked on after a few frames, as a player reads it.
    void settle(int nMaxFrames = 6000) override;
    // Goes to that scene as the story would and settles there.
    void enter(const std::string& scene, const std::string& additional = "");
};

// The frame step of the Egypt tests: long enough that the ten-second slides and the talks
// take few frames, short enough for every fade and click.
constexpr double kFrameMs = 40;
gamedriver::Options options();

// "item,egypt,0,1;" for each item: the inventory of a prepared profile.
inline std::string inventory(const std::vector<std::string>& items) { return storytest::inventory(items, "egypt"); }

}  // namespace egypttest
