#pragma once
// Helpers of the living-room tests: a game that settles between steps while the lines spoken
// on the way are recorded, the player's moves, and the profiles the chapter starts from.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"

namespace livingtest {

using Values = std::vector<std::pair<std::string, std::string>>;

class Living {
public:
    explicit Living(gamedriver::GameDriver& game) : game_(game) {}

    // Runs until the sequencer is idle and no scene changes, recording each line spoken; an
    // open diary is closed on the way.
    void settle(int nMaxFrames = 8000);
    // Runs until that scene is current, recording the lines spoken on the way.
    bool runUntilScene(const std::string& scene, int nMaxFrames = 8000);
    // Goes to that scene as an exit would and settles there.
    void enter(const std::string& scene, const std::string& additional = "");
    // Fails the test when the object or the item is missing.
    void click(const std::string& object);
    void use(const std::string& item, const std::string& object);
    void combine(const std::string& held, const std::string& target);
    // Wins the open puzzle through its skip zone, then settles.
    void winPuzzle();
    // Cancels the open puzzle through its cancel zone, then settles.
    void cancelPuzzle();

    // The line of that text id (or that literal text) was spoken since the last forget().
    bool heard(const char* szTextId) const;
    // The lines spoken since the last forget(), as their texts.
    const std::vector<std::string>& lines() const { return heard_; }
    void forget() { heard_.clear(); }
    // The image object of the current scene, or of the open close-up, exists and is shown.
    bool shown(const std::string& object);
    // The text object of the current scene, or of the open close-up, is shown.
    bool textShown(const std::string& object);
    std::string value(const char* szKey) { return game_.global(szKey, "(none)"); }

private:
    void record();
    void idle(int nMaxFrames);
    gamedriver::GameDriver& game_;
    std::vector<std::string> heard_;
};

// Long frames: the chapter's cut-scenes, lines and waits pass in few frames.
gamedriver::Options longFrames();
// Where the first chapter of the house ends: the living-room door open, the small rooms
// searched, the objective of the ghost's contact given.
Values endOfFirstChapter();
// A prepared profile that resumes in that scene with these values added.
Values profile(const std::string& scene, Values values);
// The inventory value that holds these items (one part each).
std::string inventory(const std::vector<std::string>& items);

}  // namespace livingtest
