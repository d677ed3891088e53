#pragma once
// The mini-game test harness: one game of the factory table hosted by the director over a
// player scene of the running game (GameDriver), as the story hosts it. Input goes through
// the window stand-in, the panel is used by its real zones, and the result is the one the
// director hands to the scene below.
//
//   minigameharness::MiniGameHarness h({.nEntry = 14, .nSeed = 3});
//   h.click(120, 300);
//   h.clickSubmit();
//   EXPECT_TRUE(h.resolved());
//   EXPECT_TRUE(h.finish());
//   EXPECT_EQ(h.doneResult(), 1);
//
// One harness at a time (it runs the one game of the process).
//
// A harness can also attach to the game a story test is running, to play the mini-game the
// director hosts now (the driver stays the story's; frames take its frame step):
//
//   { MiniGameHarness h(game); ASSERT_TRUE(minigamesolvers::solve(h)); ASSERT_TRUE(h.finish()); }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"
#include "game/minigames/EMiniJeuHooks.h"
#include "tests/support/MiniGameSight.h"

class EMiniJeuBase;
class SceneMiniJeu;

namespace minigameharness {

struct HarnessOptions {
    int nEntry = 6;                 // factory entry (1..25, 30..39)
    uint32_t nSeed = 1;             // seeds the game's generator (KMersenneTwister) before the build
    double fFrameMs = 1000.0 / 60;  // fixed frame time
    bool bTutorialSeen = true;      // mark the tutorial seen for the player, so it does not open
    // The scene the game is hosted over (a built scene of the demo data).
    std::string szScene = "pirate";
    // Global-bank values set for the player before the game is built.
    std::vector<std::pair<std::string, std::string>> globals;
    // Render targets drawn in every frame (gamedriver::Options::bDrawTargets).
    bool bDrawTargets = false;
    // Data files laid over the demo data (gamedriver::Options::extraFiles).
    std::vector<std::pair<std::string, std::string>> extraFiles;
    // The test's own hooks, changed in the hooks each game the harness hosts is given.
    std::function<void(EMiniJeuHooks&)> hooks;
};

class MiniGameHarness {
public:
    explicit MiniGameHarness(HarnessOptions options = {});
    // Attaches to the mini-game the running game's director hosts now (not owning the driver).
    explicit MiniGameHarness(gamedriver::GameDriver& running);
    ~MiniGameHarness();
    MiniGameHarness(const MiniGameHarness&) = delete;
    MiniGameHarness& operator=(const MiniGameHarness&) = delete;

    gamedriver::GameDriver& driver() { return *driver_; }
    // The fixed frame time of this harness's frames, in milliseconds.
    double frameMs() const { return options_.fFrameMs; }
    // True when the harness attached to a story's game instead of building its own.
    bool attached() const { return owned_ == nullptr; }
    // The hosted game (nullptr once closed).
    EMiniJeuBase* game();
    template <class T>
    T* as() {
        return static_cast<T*>(game());
    }
    // The host scene (nullptr once closed).
    SceneMiniJeu* host();

    // Frames with the fixed frame time, through the real frame cycle.
    void frame(int nFrames = 1);
    void runFor(double fMs);
    bool runUntil(const std::function<bool()>& cond, int nMaxFrames = 2000);

    // Input through the window stand-in (game coordinates), a frame between steps.
    void moveTo(int x, int y);
    void click(int x, int y);
    void click(float x, float y);
    void press(int x, int y);
    void release(int x, int y);
    void drag(int x0, int y0, int x1, int y1, int nSteps = 8);
    void rightClick(int x, int y);

    // The host's panel, by its real zones.
    void clickSkip();  // the skip zone (when it opens the dialog instead, its skip button)
    void clickReset();
    void clickSubmit();
    void buyHint(int nLevel);  // the help zone and its dialog, until the hint level is nLevel
    // Closes the director's mini-game message (a hint's text) with its button, when shown.
    void closeMessage();
    // Closes the tutorial box the host shows over a player's first game (a press anywhere
    // closes it and goes no further), when one is shown or about to be.
    void closeTutorial();
    // The tutorial closed, the game's start settled (20 frames) and the desktop's pointer in
    // place of the game's, which is no piece of the game: the state in which a test reads
    // what the game itself draws off captured frames.
    void settleForCapture();
    // Clicks the centre of a zone of the host's scene file; false when there is none.
    bool clickZone(const std::string& name);

    // Hosts another entry the same way (after the previous game closed); an attached harness
    // hosts it over the story's current scene.
    void launch(int nEntry);
    // The same with the game's generator seeded by nSeed.
    void launch(int nEntry, uint32_t nSeed);

    // ---- Play by sight
    // On, every click, press, right click and drag start (the solvers' and the panel's) is
    // first checked against the screen (MiniGameSight.h): the frames captured at that moment
    // must show the thing the click is about at its point. A click the screen does not show
    // is not made; it is recorded in sightFailures().
    void setBySight(bool bOn) { bySight_ = bOn; }
    bool bySight() const { return bySight_; }
    // The next checked click is about a place the background or the panel shows (a key drawn
    // on the background picture, a caption), nRadius pixels across its middle; by default a
    // click is about a piece the game draws.
    void nextIsPlace(int nRadius = 14) { nextTarget_ = minigamesight::Target::Place, nextRadius_ = nRadius; }
    const std::vector<std::string>& sightFailures() const { return sightFailures_; }
    int sightChecks() const { return sightChecks_; }

    // State.
    int state();     // game()->GetState() (-2 once closed)
    bool resolved();  // the host's IsGameResolved
    // Runs until the end sequence is over and the director delivered the result to the
    // scene; true if it did.
    bool finish(int nMaxFrames = 3000);
    // The result the director delivered (0 lost or cancelled, 1 won; -1 none yet).
    int doneResult() const { return doneResult_; }
    // The game name the result carried.
    const std::string& doneGame() const { return doneGame_; }

private:
    // The hooks a hosted game is given: the test's own over the ones it has, and the count
    // of the results its host gives the director.
    EMiniJeuHooks gameHooks(EMiniJeuHooks hooks);
    // Gives them to the hosted game when it has not got them (a game the story made).
    void adopt();
    void noteResult();
    // The sight check of a click at (x, y): true when it may be made.
    bool seen(int x, int y);
    bool dialogOpen();
    void waitDialog(bool bOpen);

    HarnessOptions options_;
    std::unique_ptr<gamedriver::GameDriver> owned_;
    gamedriver::GameDriver* driver_ = nullptr;
    int doneResult_ = -1;
    int results_ = 0, resultsSeen_ = 0;
    std::string lastGame_;
    bool lastWon_ = false;
    std::string doneGame_;
    bool bySight_ = false;
    minigamesight::Target nextTarget_ = minigamesight::Target::Piece;
    int nextRadius_ = 14;
    std::vector<std::string> sightFailures_;
    int sightChecks_ = 0;
};

}  // namespace minigameharness
