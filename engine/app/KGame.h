#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KObjectBase.h"

class KWindow;

// The game-driver base class. The program entry makes one object of the game's subclass
// and calls execute(), which builds the state folder and lets the subclass create its
// window, run its main loop and destroy the window. KGame also owns the strings table,
// holds the built-in engine texts and turns frame time into 10 ms logic ticks.
class KGame : public KObjectBase {
public:
    KGame();
    // Virtual, so that deleting a game through a KGame pointer runs the subclass's part.
    virtual ~KGame();
    KGame(const KGame&) = delete;
    KGame& operator=(const KGame&) = delete;

    virtual const char* getGameName() = 0;
    virtual const char* getGameShortName() = 0;
    virtual const char* getDeveloperName() = 0;
    virtual const char* getGameVersion() = 0;
    virtual KWindow* createGameWindow() = 0;
    virtual void Run() = 0;
    virtual void destroyGameWindow(KWindow* lpWindow) = 0;
    virtual const char* getBuiltinString(const char* lpszId);
    virtual void onFrameEnd();
    // Called once, when endRequested first sees the end asked for: the game stops its own work
    // in the background there (nothing waits for it).
    virtual void onEndRequested();
    // Logs, shows an alert with one "Quit" button and ends the program with a failure
    // status.
    virtual void reportFileError(const char* lpszFileName);

    // Makes the state folder (never cut short), then creates the window, runs and destroys
    // it. Without a state folder to save in (no home folder found, or a path too long for the
    // game's files) the player is told in a box and nothing is started.
    void execute();
    const char* getStatePath() const { return _szStatePath.c_str(); }
    // The last execute ended at once: there was no state folder to save in.
    bool stateFolderRefused() const { return _bStateFolderRefused; }

    // Largest strings table read: a whole game's texts in one language are well below it.
    static constexpr uint32_t kMaxStringsTableBytes = 4 * 1024 * 1024;

    // Reads the strings table from a full path; a file that cannot be read, or one larger
    // than kMaxStringsTableBytes (refused before it is read), is reported through
    // reportFileError.
    void loadStringsTable(const char* lpszFileName);
    // The same from the file's bytes (copied; the data is not changed).
    void readStringsTable(const unsigned char* lpData, uint32_t nSize);
    // The text of an id in the table's encoding (two bytes a unit for UTF-16), or null.
    const char* getString(const char* lpszId);
    void freeStringsTable();
    int getTextEncoding() const { return _nTextEncoding; }
    int getStringCount() const { return _nStringCount; }

    void restartFrameClock();
    void beginFrame();
    // Presents the frame, unless the end was asked for: from then on no frame is presented.
    void endFrame();

    // Whether the end was asked for: the window's close (taken from its messages or still
    // waiting there), a quit signal, the display lost, or the game's own quit. The main loop's
    // work, and the start's long steps, begin only while this is false. Seen the first time,
    // the window's quit flag is set and the engine's work in the background stops (the
    // device's storage thread, sound streaming, video decoding), not waited for.
    bool endRequested();

    static constexpr double kTickMs = 10.0;
    static constexpr double kMaxTickDebtMs = -200.0;

protected:
    // The first step of execute: the state folder and its log line; false (told) when there
    // is none to save in.
    bool makeStateFolder();
    void reportStatePathTooLong();
    void reportNoStateFolder(const char* lpszWhy);
    void refuseStateFolder(const char* lpszTextId, const char* lpszDetail);
    // A text that ends the program: on stderr, then in a box whose one button is Quit.
    void tellAndQuit(const std::string& text);

    KWindow* _lpGameWindow = nullptr;
    std::string _szStatePath;
    int32_t _nTextEncoding = 0;
    int32_t _nStringCount = 0;
    std::vector<const char*> _lpStringIds;
    std::vector<const char*> _lpStringTexts;
    std::vector<char> _lpIdBuffer;
    std::vector<char> _lpStrBuffer;
    double _fTickDebt = 0;
    double _fFrameTime = 0;
    int32_t _nLogicTicks = 0;
    bool _bStateFolderRefused = false;

private:
    void stopBackgroundWork();
    bool _bEndBegun = false;
};

// The one game object; set by its constructor, cleared by its destructor.
extern KGame* g_lpGame;
