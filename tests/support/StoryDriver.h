#pragma once
// The story tests' player: a game (GameDriver) that settles between the player's moves while
// the lines spoken on the way are recorded, the moves themselves (click, use, combine, a puzzle
// won, cancelled or given up, a close-up opened), the tutorial boxes and the yes/no box, the
// prepared profiles the chapters start from, and what a place shows. Every chapter's tests
// play with it; where they play differently, their Habits say how.
//
//   gamedriver::GameDriver game(storytest::longFrames());
//   storytest::Story story(game);
//   story.start("house_livingroom", {{"task_house_openliving", "1"}});
//   story.click("living_book");
//   EXPECT_TRUE(story.heard("LIVING_BOOK_LINE"));
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameDriver.h"

class EScene;
class ESequenceTalk;

namespace storytest {

using Values = std::vector<std::pair<std::string, std::string>>;

// How a player settles the game between moves.
struct Habits {
    // The frames a settle may take before the test fails.
    int nSettleFrames = 8000;
    // A spoken line is clicked away after this many frames, at (nReadOnX, nReadOnY), as a
    // player reads it and clicks on; 0: the lines run their course.
    int nReadFrames = 0;
    int nReadOnX = 512, nReadOnY = 110;
    // A message box left open is closed.
    bool bCloseMessageBoxes = false;
    // The shown tutorial boxes are recorded and closed before each click and each use.
    bool bCloseTutorialBoxes = false;
};

// A tutorial box as the places queue it: text id, arrow target, angle and click radius.
struct Box {
    std::string text;
    int x = 0, y = 0, angle = 0, radius = 0;
    bool operator==(const Box&) const = default;
};
std::string describe(const std::vector<Box>& boxes);
// The shown tutorial box points at something drawn: a box whose arrow points below the top of
// the HUD bar (at the inventory or a HUD button) finds the HUD shown. True with no box.
bool boxTargetShown(gamedriver::GameDriver& game);

class Story {
public:
    explicit Story(gamedriver::GameDriver& game, Habits habits = {}) : game_(game), habits_(habits) {}

    gamedriver::GameDriver& game() { return game_; }

    // Starts a prepared game resuming in that scene (with that arrival) with these values, the
    // mini-game tutorial already seen; settles there, the inventory bar in.
    void start(const std::string& scene, Values values, const std::string& additional = "");
    // From the splash of a game with no player: a new player, the mode (adventure or not),
    // the dream video and the title, up to the settled "house_out" (its tutorial question open).
    void newGame(bool bAdventure);
    // Runs until nothing more happens by itself: the sequencer idle, no scene change, no item
    // flying, no fade (of the scene or an open close-up); or a tutorial box or a message box
    // waiting for the player; and no new objective's banner (it takes the clicks in the middle
    // of the screen). Each line spoken meanwhile is recorded; an open diary is closed, and so
    // is a message box when the habits say so. 0 frames: as many as the habits allow.
    void settle(int nMaxFrames = 0);
    // Runs until the condition holds, recording the lines spoken on the way.
    bool runUntil(const std::function<bool()>& condition, int nMaxFrames = 8000);
    // Runs until that scene is current and its fade is over, recording the lines on the way.
    bool runUntilScene(const std::string& scene, int nMaxFrames = 8000);
    // Runs until that line is being spoken.
    bool runUntilHeard(const char* szTextId, int nMaxFrames = 2000);
    // Goes to that scene as an exit would and settles there; fails the test when the director
    // does not set out for another scene at once.
    void enter(const std::string& scene, const std::string& additional = "");
    // Escape to the menu, then back into the game where the profile says, as Play does.
    void escapeAndResume();
    // Escape, the menu, then its Play button; the game resumes where it was stored (not
    // waited for). False when a step fails.
    bool escapeAndPlay();
    // The HUD's Menu button, the menu, then its Play button back into `scene`, until its
    // tutorial box is up again and settled. False when a step fails.
    bool menuButtonBackToTheTutorial(const std::string& scene);
    // Quits the program and starts it again on the same state folder; from the splash and the
    // menu's Play button back to where the profile says, settled there.
    void restartAndResume();

    // By sight: before each click, each use of an item and each walk, the object is judged as
    // a player sees it (StorySight.h): drawn as a picture of its own with a caption, an exit's
    // caption naming where it leads. A step that fails fails the test.
    void setBySight(bool bBySight) { bySight_ = bBySight; }
    // Judges `object` as the moves do (for a click the story makes by other means).
    void see(const std::string& object, const std::string& destination = "");
    // Called around each of the player's steps (click, use, combine, walk, a puzzle won):
    // with bDone false just before it, with bDone true once it has settled. `step` says what
    // the player did ("click x", "use i on x", ...). Empty: nothing is called.
    using StepWatch = std::function<void(const std::string& step, bool bDone)>;
    void setStepWatch(StepWatch watch) { stepWatch_ = std::move(watch); }
    // The watch's two calls, for a step the story makes by other means (a puzzle won by its
    // own moves).
    void beginStep(const std::string& step);
    void endStep(const std::string& step);
    // By sight: the texts of the moment, each where no other text's ink lies and no caption
    // under a later picture, the HUD, a panel or a band (TextOverlap.h); with bAround, also
    // with the pointer over each exit and each item of the bar (once for each look of the
    // place). Each finding fails the test once. The moves do it before each step, and the
    // story as each line and each new objective's banner is shown.
    void readTexts(bool bAround = false);
    // The wall time readTexts took so far, in seconds (the check's cost, for the log).
    static double readingSeconds();

    // The player's moves; each fails the test when the object or the item is missing, then
    // settles.
    void click(const std::string& object);
    void use(const std::string& item, const std::string& object);
    void combine(const std::string& held, const std::string& target);
    // Through an exit to the scene it leads to, settled there (fails the test elsewhere).
    void walk(const std::string& exit, const std::string& scene);
    // Opens a close-up over the current scene and settles.
    void openCloseUp(const std::string& scene);
    // The open puzzle: won through its skip zone, cancelled through its cancel zone, or given
    // up (the host closes it unsolved).
    bool puzzleOpen();
    void winPuzzle();
    void cancelPuzzle();
    void abandonPuzzle();
    // Answers the yes/no box (the tutorial question) and settles.
    void answer(bool bYes);

    // The tutorial boxes: recorded and closed one after the other, each with a click inside
    // its radius at a point where the scene has no object (so the click changes nothing else),
    // settling after each. boxes() are those closed since forgetBoxes, in order: target,
    // radius, and the text and angle of the place's box at that target ("?" for another box).
    void closeBoxes();
    const std::vector<Box>& boxes() const { return boxes_; }
    void forgetBoxes() { boxes_.clear(); }

    // Notes the line being spoken now (runUntil conditions call it each frame).
    void listen();
    // A line of that text id (or that literal text) is being spoken now.
    bool speaking(const char* szTextId);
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
    // The image objects of the current scene that are shown.
    std::set<std::string> shownObjects();
    // The emitter of the current scene is running.
    bool emitterOn(const std::string& emitter);
    std::string value(const char* szKey) { return game_.global(szKey, "(none)"); }
    // The additional name of the current scene, and the arrival code the director passed to it
    // (a house room clears its own copy in Init once read).
    std::string additional();
    std::string arrival();

private:
    bool idle();
    void clickOnly(const std::string& object);
    void judge(const std::string& step, const std::string& object, const std::string& destination);
    // By sight: the captions of the place shown (the close-up over the scene) that lie under
    // another picture or the HUD, or under the heroine's band of that height (0: none), and a
    // speaker's bubble over the Menu button, each fail the test once.
    void readCaptions(int nBand);
    void readOver(ESequenceTalk& talk);
    void unreadable(const std::string& key, const std::string& finding);
    // A line or a banner begun is read once it is shown whole.
    void readWhenShown();
    // What the place shows that the pointer can be over: its exits and the bar's items.
    std::string pointerTargets();
    // Runs until idle(), clicking each line away when the habits say so.
    bool runUntilIdle(int nMaxFrames);

    gamedriver::GameDriver& game_;
    Habits habits_;
    std::vector<std::string> heard_;
    const void* lastStep_ = nullptr;
    std::vector<Box> boxes_;
    bool bySight_ = false;
    StepWatch stepWatch_;
    std::set<std::string> unreadable_;
    std::set<std::string> lookedAround_;
    // The line and the banner shown, how long (game time), and whether they were read.
    const void* lineShown_ = nullptr;
    const void* bannerShown_ = nullptr;
    double lineMs_ = 0, bannerMs_ = 0;
    bool lineRead_ = false, bannerRead_ = false;
};

// A player who reads each line and clicks on after a few frames (with frames of 40 ms, long
// enough that ten-second slides and talks take few frames, short enough for every fade and
// click): the Egypt chapter's player.
inline constexpr Habits kReadingPlayer{.nSettleFrames = 6000, .nReadFrames = 5};

// Frames of that many milliseconds of game time (several logic ticks each), each waiting for
// the loader threads, so that a story runs the same under any load; with the sound pulled,
// the voices end and the lines waiting for them.
gamedriver::Options storyFrames(double fFrameMs, bool bPullSound = false);
// Long frames (100 ms), the sound pulled: the chapters' dialogues, cut-scenes and waits pass in
// few, cheap frames.
gamedriver::Options longFrames();
// A prepared profile that resumes in that scene (with that arrival) with these values added.
Values profile(const std::string& scene, Values values, const std::string& additional = "");
// The same, the mini-game tutorial already seen (as start() prepares it).
Values profileTutorialSeen(const std::string& scene, Values values, const std::string& additional = "");
// The inventory value that holds these items of that world, each whole: "<item>,<world>,
// <parts needed>,1;" per item.
std::string inventory(const std::vector<std::string>& items, const std::string& world, int nPartsNeeded = 0);
// Where the first chapter of the house ends: the living-room door open, the small rooms
// searched, the objective of the ghost's contact given.
Values endOfHouseFirstChapter();
// Bedroom 2 back from the Middle Ages: the five worlds done, the attic next.
Values beforeTheAttic();
// What the underworld leaves at its last door (resumed at "hell_door"): its door game, the way
// back to the attic and the ending are all that is left.
Values atTheLastDoor();
// The global bank, without the keys that record where the player stands.
std::map<std::string, std::string> bank();
// The ghost murmur of that world ("ghost_longvoice_<world>") plays.
bool murmurPlaying(const char* szWorld);

// ---- Steps that more than one chapter plays -------------------------------------------------

// A ghost's farewell in its room of the house, back from its world.
struct Farewell {
    std::string lastLine;   // the farewell's line heard on the way back
    std::string world;      // "task_freeghost_done_<world>" is set; "" when not checked here
    std::vector<std::string> gone;  // what the room no longer shows once the ghost has left
    std::string gift;       // what the ghost leaves in the room...
    std::string item;       // ...and the inventory item it becomes
    std::string firstLine;  // a line of the first meeting that a later visit never repeats; "" none
};
// Arrived back: the farewell heard, the world freed, what is gone is gone, the gift taken.
void takeFarewellGift(Story& story, const Farewell& farewell);
// A later visit, by the way `route` walks in: the room says it is done, the first meeting does
// not repeat and the gift stays taken.
void revisitAfterFarewell(Story& story, const Farewell& farewell, const std::function<void()>& route);

// Japan's bedroom, entered with every messy thing within reach, tidied thing by thing in its
// order up to the lit incense; `winPuzzle` wins the stones' game the way the chapter plays.
// The torch is set back by the caller: it ends the world.
void tidyJapanBedroom(Story& story, const std::function<void()>& winPuzzle);

}  // namespace storytest
