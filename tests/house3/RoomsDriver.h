#pragma once
// What the basement and dining-room tests add to the story player: waiting for a line, the
// ghost's murmur, and a close-up opened directly.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/StoryDriver.h"

namespace roomstest {

class Rooms : public storytest::Story {
public:
    using storytest::Story::Story;

    // Runs until that line is being spoken.
    bool runUntilHeard(const char* szTextId, int nMaxFrames = 2000);
    // The room's ghost murmur ("ghost_longvoice_<world>") plays.
    static bool murmurPlaying(const char* szWorld);
    // Opens a close-up over the current scene and settles.
    void openCloseUp(const std::string& scene);
};

// A prepared profile that resumes in that scene with these values (and "__inventory__"),
// entered with that additional name; the mini-game tutorial already seen.
storytest::Values profile(const std::string& scene, storytest::Values values, const std::string& additional = "");
// The driver's options for these chapters: longer frames, so the ghosts' dialogues pass
// quickly (the logic still runs in 10 ms ticks).
gamedriver::Options options();
// "__inventory__" holding these house items.
std::pair<std::string, std::string> inventory(const std::vector<std::string>& items);

}  // namespace roomstest
