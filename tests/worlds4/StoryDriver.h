#pragma once
// Helpers of the Inca and underworld tests: a game that settles between steps while the
// lines spoken on the way are recorded, the player's moves, and the statuette's close-up.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"

class EScene;

namespace worlds4test {

using Values = std::vector<std::pair<std::string, std::string>>;

class Story {
public:
    explicit Story(gamedriver::GameDriver& game) : game_(game) {}

    // Starts a prepared game resuming in that scene with these values, and settles there.
    void start(const std::string& scene, Values values);
    // Runs until the sequencer is idle, recording each line spoken meanwhile.
    void settle(int nMaxFrames = 6000);
    // Runs until that scene is current, recording the lines spoken on the way.
    bool runUntilScene(const std::string& scene, int nMaxFrames = 6000);
    // Runs until the condition holds, recording the lines spoken on the way.
    bool runUntil(const std::function<bool()>& condition, int nMaxFrames);
    // Goes to that scene as an exit would and settles there.
    void enter(const std::string& scene, const std::string& additional = "");
    // The player's moves; each fails the test when the object or the item is missing.
    void click(const std::string& object);
    void use(const std::string& item, const std::string& object);
    void combine(const std::string& held, const std::string& target);
    void winPuzzle();
    // The statuette used on the target; in its close-up the symbols are turned to that pair
    // ("blue1"/"red1", "blue2"/"red2") and the eye is clicked. Settles after the close-up.
    void wonder(const std::string& target, const std::string& symbol1, const std::string& symbol2);

    // The line of that text id was spoken since the last forget().
    bool heard(const char* szTextId) const;
    void forget() { heard_.clear(); }
    // The image object of the current scene (or the open close-up) exists and is shown.
    bool shown(const std::string& object);
    std::string value(const char* szKey) { return game_.global(szKey, "(none)"); }
    // The close-up open over the scene, or null.
    EScene* closeUp();

private:
    void record();
    gamedriver::GameDriver& game_;
    std::vector<std::string> heard_;
};

// Long frames (100 ms of game time each): the chapters' dialogues and waits run through in
// a tenth of the frames, each still several logic ticks.
gamedriver::Options storyOptions();
// "<item>,<world>,0,1;" for each item: an inventory of whole items.
std::string inventory(const std::vector<std::string>& items, const std::string& world);

}  // namespace worlds4test
