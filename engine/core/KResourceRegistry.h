#pragma once
#include <cstdint>

#include "engine/core/KResourceArchive.h"

// Flag of addArchive: do not log when the archive cannot be opened.
enum : uint32_t { K_RESOURCE_ARCHIVE_QUIET = 1 };

// The registered archives and the file system. Every lookup asks the archives in the order
// they were added, with the path relative to the data folder, then the file system with the
// full path. Archives are added at start-up and released at exit only; lookups may then run
// on several threads at once (each archive serialises its own operations).
class KResourceRegistry {
public:
    // Tries the file as a zip archive, then as a tar archive, and appends the first that opens.
    static KResourceResult addArchive(const char* lpszArchiveName, uint32_t nFlags, const char* lpszPassword);
    static bool getFileInfo(const char* lpszFileName, KResourceFileInfo& info);
    // The caller owns the buffer (delete[]).
    static bool loadFile(const char* lpszFileName, unsigned char*& lpBuffer, uint32_t& nSize);
    // The same for a file that may hold at most nMaxSize bytes: a larger one is refused
    // (logged, *lpbTooLarge set) from the size its archive gives, before anything is read or
    // inflated. An archive never gives more than the size it gave here.
    static bool loadFile(const char* lpszFileName, unsigned char*& lpBuffer, uint32_t& nSize, uint32_t nMaxSize,
                         bool* lpbTooLarge);
    static void createFileSystemArchive();
    static void releaseArchives();

private:
    friend class KResourceHandle;
    // A new open file from the first archive that has it, else the file system; null when none.
    static KResourceFile* openFile(const char* lpszFileName);

    // Runs `ask` on each added archive with the archive-relative name, then on the file
    // system with the full path, until one answers true.
    template <class Ask>
    static bool lookUp(const char* lpszFileName, Ask ask);
};
