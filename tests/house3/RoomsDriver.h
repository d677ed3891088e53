#pragma once
// Helpers of the basement and dining-room tests: a game that settles between steps while the lines spoken on
// the way are recorded, and the player's moves (click, use, combine, win a puzzle).
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"

namespace roomstest {

class Rooms {
public:
    explicit Rooms(gamedriver::GameDriver& game) : game_(game) {}

    // Runs until the sequencer is idle, recording each line (or voice-over) spoken meanwhile.
    void settle(int nMaxFrames = 6000);
    // Runs until that scene is current, recording the lines spoken on the way.
    bool runUntilScene(const std::string& scene, int nMaxFrames = 6000);
    // Goes to that scene as an exit would and settles there.
    void enter(const std::string& scene, const std::string& additional = "");
    // Fails the test when the object or the item is missing.
    void click(const std::string& object);
    void use(const std::string& item, const std::string& object);
    void combine(const std::string& held, const std::string& target);
    // Wins the open puzzle through its skip zone, then settles.
    void winPuzzle();

    // The line of that text id was spoken since the last forget().
    bool heard(const char* szTextId) const;
    // Runs until that line is being spoken.
    bool runUntilHeard(const char* szTextId, int nMaxFrames = 2000);
    void forget() { heard_.clear(); }
    // The image object of the current scene (or the open close-up) exists and is shown.
    bool shown(const std::string& object);
    std::string value(const char* szKey) { return game_.global(szKey, "(none)"); }
    // The room's ghost murmur ("ghost_longvoice_<world>") plays.
    static bool murmurPlaying(const char* szWorld);
    // Opens a close-up over the current scene and settles.
    void openCloseUp(const std::string& scene);

private:
    void record();
    gamedriver::GameDriver& game_;
    std::vector<std::string> heard_;
};

// A prepared profile that resumes in that scene with these values (and "__inventory__"),
// entered with that additional name.
std::vector<std::pair<std::string, std::string>> profile(const std::string& scene,
                                                         std::vector<std::pair<std::string, std::string>> values,
                                                         const std::string& additional = "");
// The driver's options for these chapters: longer frames, so the ghosts' dialogues pass
// quickly (the logic still runs in 10 ms ticks).
gamedriver::Options options();
// "__inventory__" holding these house items.
std::pair<std::string, std::string> inventory(const std::vector<std::string>& items);

}  // namespace roomstest
