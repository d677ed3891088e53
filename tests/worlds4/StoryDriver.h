#pragma once
// What the Inca and underworld tests add to the story player: the statuette's close-up.
#include <string>

#include "tests/support/StoryDriver.h"

namespace worlds4test {

using Values = storytest::Values;

class Story : public storytest::Story {
public:
    using storytest::Story::Story;

    // The statuette used on the target; in its close-up the symbols are turned to that pair
    // ("blue1"/"red1", "blue2"/"red2") and the eye is clicked. Settles after the close-up.
    void wonder(const std::string& target, const std::string& symbol1, const std::string& symbol2);
};

inline gamedriver::Options storyOptions() { return storytest::longFrames(); }
using storytest::inventory;

}  // namespace worlds4test
