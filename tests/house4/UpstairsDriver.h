#pragma once
// Helpers of the upstairs tests: a game that settles between steps while the lines spoken on
// the way are recorded, the player's moves, and prepared profiles.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"

namespace upstairstest {

using Values = std::vector<std::pair<std::string, std::string>>;

class Upstairs {
public:
    explicit Upstairs(gamedriver::GameDriver& game) : game_(game) {}

    // Starts a prepared game in that scene (the profile holds the values) and settles.
    void startIn(const std::string& scene, Values values);
    // Runs until the sequencer is idle, recording each line spoken meanwhile; an open
    // message box and the diary are closed on the way.
    void settle(int nMaxFrames = 8000);
    // Runs until that scene is current, recording the lines spoken on the way.
    bool runUntilScene(const std::string& scene, int nMaxFrames = 8000);
    // Goes to that scene as an exit would (with that arrival code) and settles there.
    void enter(const std::string& scene, const std::string& arrival = "");
    // Fail the test when the object or the item is missing.
    void click(const std::string& object);
    void use(const std::string& item, const std::string& object);
    // Wins the open puzzle through its skip zone; or gives it up (the host closes unsolved).
    void winPuzzle();
    void abandonPuzzle();
    bool puzzleOpen();

    bool heard(const char* szTextId) const;
    // How often that line was spoken since the last forget().
    int timesHeard(const char* szTextId) const;
    void forget() { heard_.clear(); }
    bool shown(const std::string& object);
    std::string value(const char* szKey) { return game_.global(szKey, "(none)"); }

private:
    void record();
    gamedriver::GameDriver& game_;
    std::vector<std::string> heard_;
    const void* lastTalk_ = nullptr;
};

// The options of these tests: frames of 50 ms (the logic still runs in 10 ms ticks), so the
// long cut-scenes and videos take fewer drawn frames.
gamedriver::Options options();

// "item,house,0,1;" entries of the inventory for whole items of the house.
std::string inventory(const std::vector<std::string>& items);

}  // namespace upstairstest
