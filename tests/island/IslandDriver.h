#pragma once
// Helpers of the island tests: a game that settles between steps while the lines spoken on
// the way are recorded, and the player's moves (click, use, combine, win a puzzle).
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"

namespace islandtest {

class Island {
public:
    explicit Island(gamedriver::GameDriver& game) : game_(game) {}

    // Runs until the sequencer is idle, recording each line that is spoken meanwhile.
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
    void forget() { heard_.clear(); }
    // The image object of the current scene (or the open close-up) exists and is shown.
    bool shown(const std::string& object);
    std::string value(const char* szKey) { return game_.global(szKey, "(none)"); }

private:
    void record();
    gamedriver::GameDriver& game_;
    std::vector<std::string> heard_;
};

// A prepared profile that resumes in that scene with these values (and "__inventory__").
std::vector<std::pair<std::string, std::string>> profile(const std::string& scene,
                                                         std::vector<std::pair<std::string, std::string>> values);

}  // namespace islandtest
