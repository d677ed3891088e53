#pragma once
// The game test driver: the real MyGame, in this process, on the built demo data
// ("files.pak" beside the build's programs), headless, with a temporary state folder, an
// injected clock and seeded generators. Input goes through the window stand-in's injection,
// so it takes the path a player's mouse and keys take. Tests read the scene id, the global
// bank, the log and a read-back of the frame.
//
//   gamedriver::GameDriver game;   // a settings.ini for a window, no player
//   game.start();                  // the splash is the current scene
//   game.runFor(9000);
//   EXPECT_EQ(game.sceneId(), "loading");
//
// One driver at a time. Every later game test uses it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d9/Image.h"
#include "platform/system/Clock.h"
#include "tests/support/TestSupport.h"

class ESceneDirector;
class EScene;
class ESoundBank;
class KUIElement;
class MyGame;

namespace gamedriver {

// What the game starts with.
struct Options {
    // The bytes of "settings.ini" written before the start; the default opens a window.
    std::string settings = "[settings]\nwindowed=1\n";
    // No "settings.ini" at all (the first start: full screen).
    bool bNoSettings = false;
    // Players whose profile files exist before the start (empty profiles).
    std::vector<std::string> players;
    // Extra data files, by their path in the data folder, mounted before "files.pak" (a
    // test's own scene files and pictures next to the demo data).
    std::vector<std::pair<std::string, std::string>> extraFiles;
    // The "files.pak" the game opens; empty: the build's own (a test that damages the
    // archive under the running game opens a copy).
    std::string archive;
    // The clock's step per frame, in milliseconds.
    double fFrameMs = 1000.0 / 60.0;
    // Every frame also mixes its span of sound, as a sound card would take it: voices and
    // samples then end, so steps that wait for a voice finish (the story's dialogues), and the
    // streams are refilled as they go.
    bool bPullSound = false;
    // Frames rasterized: only the captured ones (0), every one (1), or each Nth besides (a
    // cinematic's too: its pictures are decoded and uploaded all the same, and its streamed
    // track keeps up with the pulled sound, not with the time its frames take). The others run the whole frame cycle, their draws checked by the
    // device but not rasterized: the software renderer's rasterizing is most of a game test's
    // cost.
    int nRasterEvery = 0;
    // Draws into render targets rasterized in every frame. Off, a target drawn in a frame that
    // is not rasterized misses those draws: a test whose captured frame shows such a target
    // (one the game draws over several frames) fails and says it needs this.
    bool bDrawTargets = false;
    // Before each frame, waits (in real time, the game clock stands still) until the loader
    // threads have nothing queued: each frame then finds loaded what the previous ones asked
    // for, and a long story runs the same on a busy machine as on a quiet one.
    bool bWaitForLoaders = false;
    // Variables ("key", "value") written into the first player's profile (a prepared game).
    std::vector<std::pair<std::string, std::string>> firstPlayerValues;
    // Where the game finds its state folder. DataHome: XDG_DATA_HOME names the driver's
    // folder, or, with `nStatePathLength`, a folder below it that makes the state path that
    // long (in names of at most 200 characters). HomeFromUserDatabase: HOME is
    // unset and XDG_DATA_HOME is `dataHome` (unset when nullopt), and the user database names
    // the driver's folder as the home. NoHome: the same, and the user database names none.
    enum class StateFrom { DataHome, HomeFromUserDatabase, NoHome };
    StateFrom stateFrom = StateFrom::DataHome;
    size_t nStatePathLength = 0;
    std::optional<std::string> dataHome;
    // The start is finished inside start() (the mini-games' shared assets, the options and
    // player windows made at once), as a test expects it; false leaves that to the second
    // frame, as the program does.
    bool bFinishStart = true;
    // The device's call recorder is on from before the set-up (the splash's first present on).
    bool bRecordDeviceCalls = false;
    // Called at the end of every frame the game presents, before the flip, from the set-up's
    // first on (the splash's).
    std::function<void()> presentHook;
    // Called once the game has shut down (its last saves made, its threads joined), before its
    // window and device are destroyed: the device's records still hold the whole way out.
    std::function<void()> shutDownHook;
};

// The sound card takes that span of sound from the mixer, and the streams refill as they go
// (what Options::bPullSound does in each frame).
void pullSound(double fMilliseconds);

// A picture file (PNG) of that size in one colour, for extraFiles.
std::string pngFile(int nWidth, int nHeight, uint32_t nArgb);
// The same picture as a JPEG file (opaque: the alpha byte is ignored).
std::string jpegFile(int nWidth, int nHeight, uint32_t nArgb);
// The sound bank's entry of that sound (by its name, as the game asks for it), or null.
ESoundBank* soundBankEntry(const char* szName);

class GameDriver {
public:
    explicit GameDriver(Options options = {});
    // Ends the game (as a quit) when it still runs.
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Creates the window and runs the set-up: the first scene is current (and the start
    // finished, unless the options say otherwise).
    void start();
    // The same, where the game may refuse to start (it has told the player why): false then,
    // and nothing runs.
    bool tryStart();
    // The window asks to quit; the loop ends, the game shuts down and writes its settings.
    void quit();
    // The same end, asked for by `request` instead of the window's close (a signal, say):
    // false when the loop did not end within 100 frames.
    bool quitBy(const std::function<void()>& request);
    // Quits, then starts the program again on the same state folder, as a player who closed
    // the game and opened it again: the splash is the current scene.
    void restart();
    bool running() const { return running_; }

    // Frames: each moves the clock by the frame step, then runs one pass of the frame cycle.
    void frame(int nFrames = 1);
    // Frames for that long, with the frame step, or with a longer one to pass waits quickly.
    void runFor(double fMilliseconds, double fStepMs = 0);
    // Called after every frame from now on (checks that watch a whole run); empty to stop.
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    // Runs frames until the condition holds (true) or the frames are used up (false); frames
    // begun while the loader threads are busy do not count.
    bool runUntil(const std::function<bool()>& condition, int nMaxFrames = 2000);
    // Runs frames until that scene is current and settled (no fade), or gives up.
    bool runUntilScene(const std::string& sceneId, int nMaxFrames = 2000);

    // Input, through the window stand-in; positions in game coordinates. A click is a move,
    // a press, a frame, a release and a frame.
    void moveTo(int x, int y);
    // Where the last injected move left the pointer.
    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }
    void press(int x, int y);
    void release(int x, int y);
    void clickAt(int x, int y);
    // The right button down or up at that point.
    void rightButton(int x, int y, bool bDown);
    // Clicks the centre of the image object of that name (of any open scene). False when
    // there is no such object.
    bool clickObject(const std::string& name);
    // Clicks a point of the screen where this toolkit element is the topmost one (found on
    // a 4-pixel grid). False when no such point exists.
    bool clickElement(KUIElement* lpElement);
    // That screen point (false when the element is topmost nowhere).
    static bool findElementPoint(KUIElement* lpElement, int& x, int& y);
    // A key by its keyboard usage number: down for nFrames frames, then up and one frame.
    void pressKey(int nUsage, int nFrames = 1);
    void keyDown(int nUsage);
    void keyUp(int nUsage);
    // Window focus, through the window stand-in.
    void focus(bool bGained);
    // The window's close, as the window manager sends it: the next frame (or present of the
    // set-up) takes it. Also from a present hook during start().
    void injectClose();

    // ---- Story verbs (a game past the front end)
    // A prepared game: the player's profile holds these variables (the mode is chosen, so
    // "__lastscene__" and "__lastadditionalname__" say where it resumes). Starts, runs to the
    // menu, presses Play and runs until that scene is current and settled.
    bool startFromProfile(const std::vector<std::pair<std::string, std::string>>& values,
                          const std::string& player = "Tester");
    // Runs until the sequencer has no step queued or running, no scene change is pending and
    // no item is flying to the inventory.
    bool runUntilIdle(int nMaxFrames = 6000);
    // That state now: no step queued or running, no scene change, no flying item, the scene
    // settled (no fade).
    bool isIdle();
    // Takes the item from the inventory bar (scrolling to it; when the bar is not on screen yet,
    // after the frames that bring it in) and clicks the object of the current scene (or open
    // close-up) with it. False when the item or the object is missing, or the bar stays away.
    bool useItemOn(const std::string& item, const std::string& object);
    // Only the first half: the item taken from the bar into the hand.
    bool clickInventoryItem(const std::string& item);
    // Takes the first item and clicks the cell of the second with it.
    bool combineItems(const std::string& held, const std::string& target);
    // Presses the hosted mini-game's skip zone until its host has closed (the skip solves the
    // game; its end closes the host). False when no mini-game is open or it does not close.
    bool winMiniGameBySkip(int nMaxFrames = 6000);
    // The item is in the inventory (any world).
    bool hasItem(const std::string& item);

    // State.
    MyGame& game();
    ESceneDirector* director();
    std::string sceneId();
    EScene* scene();
    std::string global(const char* szKey, const char* szDefault = "");
    std::string statePath() const;
    std::string readStateFile(const std::string& name) const;
    // The log since the last clear (the game's log holds 8192 bytes: clear it before the
    // part a test looks at).
    std::vector<std::string> log() const { return testsupport::logMessages(); }
    bool logHas(const std::string& line) const { return testsupport::logHas(line); }
    void clearLog() { testsupport::clearLog(); }

    // The next frame's picture, read back before it is presented (runs one frame).
    platform::d3d9::Image captureFrame();
    // The moment of the last frame drawn again and read back: a frame in which no time passes
    // (a second look at the same screen, with something left out of it).
    platform::d3d9::Image captureSameMoment();
    // The moment of the last frame drawn again, not rasterized (its draws are only looked at).
    void drawSameMoment();
    platform::clock::ManualClock& clock() { return clock_; }

    double frameStep() const { return stepMs_; }
    // Frames run since the start.
    uint64_t frameCount() const { return frames_; }

private:
    class Game;
    void prepareStateFolder();
    void setEnvironment();
    std::string dataHome() const;
    void restoreEnvironment();
    void mountExtraFiles();
    void resetGlobals();
    void waitForLoaders();
    void decodeVideos();
    static bool loadersBusy();
    bool clickObjectOf(EScene* lpScene, const std::string& name);

    Options options_;
    testsupport::TempDir state_;
    testsupport::TempDir extra_;
    platform::clock::ManualClock clock_;
    std::unique_ptr<Game> game_;
    std::optional<std::string> savedXdg_;
    std::optional<std::string> savedHome_;
    bool savedEnvironment_ = false;
    bool running_ = false;
    void closeGame();
    void forgetStart();
    bool keepState_ = false;
    double stepMs_ = 0;
    uint64_t frames_ = 0;
    std::function<void()> frameHook_;
    int pointerX_ = 512, pointerY_ = 384;
};

}  // namespace gamedriver
