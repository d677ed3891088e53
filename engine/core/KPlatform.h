#pragma once
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <string>

class KWindow;

// Static platform services: start-up and shut-down, the millisecond clock, the data and
// state folders, folders, message box and alert, the in-memory log, the fatal assertion
// and the video-memory size.
class KPlatform {
public:
    // Longest path kept: what the system takes (PATH_MAX, less the terminator).
    static constexpr size_t kMaxPath = PATH_MAX - 1;
    // Log sizes.
    static constexpr size_t kLogBufferSize = 8192;
    static constexpr size_t kMaxLogMessage = 2047;

    using FolderCallback = bool (*)(const char* lpszName, bool bIsFolder, void* lpUserData);

    static void initialize();
    static void shutdown();
    static void initTimer();
    static uint32_t getTickMs();

    // The program's folder, without a trailing separator.
    static const char* getDataPath();
    // Full path of a data file. The result lives in a per-thread buffer that the next call
    // on the same thread overwrites: copy it at once.
    static const char* makeDataPath(const char* lpszPath);
    // $XDG_DATA_HOME, else ~/.local/share (the home from $HOME, else from the user
    // database; only full paths count); created when missing. Empty when no home is found or
    // the folder cannot be made: the program's folder never stands in for it. Same buffer
    // rule as makeDataPath.
    static const char* getUserFolder();
    // Turns every separator of a path into the native one ("/") in place.
    static void toBackslashes(char* lpszPath);
    static void toBackslashes(std::string& path);

    static bool createFolder(const char* lpszPath);
    static void enumerateFolder(const char* lpszFolder, FolderCallback lpCallback, void* lpUserData);

    static void showMessageBox(const char* lpszCaption, const char* lpszText);
    // Gives 0 for the first button (or the close box), 1 for the second.
    static int showAlert(const char* lpszCaption, const char* lpszText, const char* lpszButton1,
                         const char* lpszButton2);
    static void beep();

    static void setCurrentWindow(KWindow* lpWindow);
    static KWindow* getCurrentWindow();

    static uint16_t fromLittleEndian16(uint16_t nValue);
    static uint32_t fromLittleEndian32(uint32_t nValue);

    static void writeLog(const char* lpszFormat, ...) __attribute__((format(printf, 1, 2)));
    static void writeLogV(const char* lpszFormat, va_list args);
    // The log text so far, and a reset (tests read and clear the log between cases).
    static std::string getLog();
    static void clearLog();
    // Receives every message written from now on (without its time stamp), also those the
    // full buffer no longer keeps; null to stop. Called on the writing thread, outside the
    // log's lock; it must not write to the log itself. For tests that watch a whole run.
    using LogObserver = void (*)(const char* lpszMessage);
    static void setLogObserver(LogObserver lpObserver);

    [[noreturn]] static void assertFailed(const char* lpszFile, int nLine);

    static uint32_t getVideoMemorySize();
};

// Fatal assertion: "file:line" on stderr and in the log, then a non-zero exit.
#define K_ASSERT(cond)                                                  \
    do {                                                                \
        if (!(cond)) KPlatform::assertFailed(__FILE__, __LINE__);       \
    } while (0)
