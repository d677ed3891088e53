#pragma once
// Helpers of the Egypt tests: a game that settles between the player's moves while the lines
// spoken on the way are recorded, prepared profiles, and the state of a place.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"

namespace egypttest {

using Values = std::vector<std::pair<std::string, std::string>>;

class Egypt {
public:
    explicit Egypt(gamedriver::GameDriver& game) : game_(game) {}

    // Starts the game from a profile that resumes in that scene with these values.
    void start(const std::string& scene, Values values, const std::string& additional = "");
    // Runs until the sequencer is idle and the scene settled, recording each line spoken.
    void settle(int nMaxFrames = 6000);
    // Runs until that scene is current, recording the lines spoken on the way.
    bool runUntilScene(const std::string& scene, int nMaxFrames = 6000);
    // Goes to that scene as the story would and settles there.
    void enter(const std::string& scene, const std::string& additional = "");
    // The player's moves; each fails the test when the object or the item is missing.
    void click(const std::string& object);
    void use(const std::string& item, const std::string& object);
    // Wins the open puzzle through its skip zone, then settles.
    void winPuzzle();
    // Escape, then back into the game as the menu's Play button does.
    void escapeAndResume();

    // Notes the line being spoken now (runUntil conditions call it each frame).
    void listen();
    bool heard(const char* szTextId) const;
    void forget() { heard_.clear(); }
    // The image object of the current scene exists and is shown.
    bool shown(const std::string& object);
    std::string value(const char* szKey) { return game_.global(szKey, "(none)"); }
    std::string additional();
    // The arrival code the director passed to the current scene (a house room clears its own
    // copy in Init once read).
    std::string arrival();

private:
    gamedriver::GameDriver& game_;
    std::vector<std::string> heard_;
};

// The frame step of the Egypt tests: long enough that the ten-second slides and the talks
// take few frames, short enough for every fade and click.
constexpr double kFrameMs = 40;
gamedriver::Options options();

// "item,egypt,0,1;" for each item: the inventory of a prepared profile.
std::string inventory(const std::vector<std::string>& items);

}  // namespace egypttest
