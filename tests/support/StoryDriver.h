#pragma once
// The story tests' player: a game (GameDriver) that settles between the player's moves while
// the lines spoken on the way are recorded, the moves themselves (click, use, combine, a puzzle
// won or cancelled), the prepared profiles the chapters start from, and what a place shows.
//
//   gamedriver::GameDriver game(storytest::longFrames());
//   storytest::Story story(game);
//   story.start("house_livingroom", {{"task_house_openliving", "1"}});
//   story.click("living_book");
//   EXPECT_TRUE(story.heard("LIVING_BOOK_LINE"));
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"

class EScene;

namespace storytest {

using Values = std::vector<std::pair<std::string, std::string>>;

class Story {
public:
    explicit Story(gamedriver::GameDriver& game) : game_(game) {}
    virtual ~Story() = default;

    gamedriver::GameDriver& game() { return game_; }

    // Starts a prepared game resuming in that scene (with that arrival) with these values, the
    // mini-game tutorial already seen; settles there, the inventory bar in.
    void start(const std::string& scene, Values values, const std::string& additional = "");
    // Runs until nothing more happens by itself: the sequencer idle, no scene change, no item
    // flying, no fade (of the scene or an open close-up); or a tutorial box or a message box
    // waiting for the player; and no new objective's banner (it takes the clicks in the middle
    // of the screen). Each line spoken meanwhile is recorded; an open diary is closed.
    virtual void settle(int nMaxFrames = 8000);
    // Runs until the condition holds, recording the lines spoken on the way.
    bool runUntil(const std::function<bool()>& condition, int nMaxFrames = 8000);
    // Runs until that scene is current and its fade is over, recording the lines on the way.
    bool runUntilScene(const std::string& scene, int nMaxFrames = 8000);
    // Goes to that scene as an exit would and settles there.
    void enter(const std::string& scene, const std::string& additional = "");
    // Escape to the menu, then back into the game where the profile says, as Play does.
    void escapeAndResume();
    // Quits the program and starts it again on the same state folder; from the splash and the
    // menu's Play button back to where the profile says, settled there.
    void restartAndResume();

    // The player's moves; each fails the test when the object or the item is missing, then
    // settles.
    void click(const std::string& object);
    void use(const std::string& item, const std::string& object);
    void combine(const std::string& held, const std::string& target);
    // The open puzzle: won through its skip zone, or cancelled through its cancel zone.
    void winPuzzle();
    void cancelPuzzle();

    // Notes the line being spoken now (runUntil conditions call it each frame).
    void listen();
    // The line of that text id (or that literal text) was spoken since the last forget().
    bool heard(const char* szTextId) const { return timesHeard(szTextId) > 0; }
    // How often it was spoken (each talk counts once, a line said twice in a row twice).
    int timesHeard(const char* szTextId) const;
    const std::vector<std::string>& lines() const { return heard_; }
    void forget() { heard_.clear(); }

    // The close-up open over the scene, or null.
    EScene* closeUp();
    // The image (text) object of the current scene, or of the open close-up, is shown.
    bool shown(const std::string& object);
    bool textShown(const std::string& object);
    std::string value(const char* szKey) { return game_.global(szKey, "(none)"); }
    // The additional name of the current scene, and the arrival code the director passed to it
    // (a house room clears its own copy in Init once read).
    std::string additional();
    std::string arrival();

protected:
    gamedriver::GameDriver& game_;

private:
    bool idle();
    std::vector<std::string> heard_;
    const void* lastStep_ = nullptr;
};

// Long frames (100 ms of game time each, several logic ticks), one in ten rasterized: the
// chapters' dialogues, cut-scenes and waits pass in few, cheap frames. Each frame waits for
// the loader threads, so that a story runs the same under any load.
gamedriver::Options longFrames();
// A prepared profile that resumes in that scene (with that arrival) with these values added.
Values profile(const std::string& scene, Values values, const std::string& additional = "");
// The inventory value that holds these items of that world, each whole.
std::string inventory(const std::vector<std::string>& items, const std::string& world);

}  // namespace storytest
