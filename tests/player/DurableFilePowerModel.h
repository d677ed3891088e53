#pragma once
// A model of what one folder holds after a power cut. It passes every call through to the
// real files and records what would reach the disk: a file's bytes only once flushed with
// fsync, and the folder's entries (new names, renames, links, removals) only once the
// folder itself is flushed. Entries not yet flushed survive in order, any number of them
// (a journal that committed part of them).
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "game/player/DurableFileLayer.h"

namespace durabletest {

// A folder after the cut: entry name to bytes.
using FolderState = std::map<std::string, std::string>;

class PowerModel : public durable::FileLayer {
public:
    // Takes the folder's present files as safely on disk.
    explicit PowerModel(const std::string& folder);

    // Calls recorded so far (the crash points are 0 to this).
    size_t eventCount() const { return _events.size(); }
    // Every state the folder may be found in after a cut once the first nEvents recorded
    // calls have happened. With bUnflushedDataLost, a file holds the bytes flushed last
    // (none for a new file); otherwise the bytes written (the system wrote them back).
    std::vector<FolderState> statesAfter(size_t nEvents, bool bUnflushedDataLost) const;

    int open(const char* szPath, int nFlags, mode_t nMode) override;
    ssize_t write(int nFd, const void* lpBuffer, size_t nSize) override;
    int fsync(int nFd) override;
    int close(int nFd) override;
    int rename(const char* szFrom, const char* szTo) override;
    int link(const char* szFrom, const char* szTo) override;
    int unlink(const char* szPath) override;

private:
    enum class Kind { Write, Truncate, Sync, Create, Rename, Link, Unlink, FolderSync };
    struct Event {
        Kind kind = Kind::Write;
        int nFile = -1;     // the file (inode) written, truncated, flushed or created
        std::string data;   // written bytes
        std::string from, to;  // entry names
    };
    using Entries = std::map<std::string, int>;

    std::string name(const char* szPath) const;
    void record(Event e) { _events.push_back(std::move(e)); }
    static void apply(Entries& entries, const Event& e);

    std::string _folder;
    Entries _initialEntries;
    std::vector<std::string> _initialBytes;  // per file
    Entries _entries;                         // as the calls left them
    int _nFiles = 0;
    std::map<int, int> _openFiles;            // descriptor to file; -1 for the folder
    std::vector<Event> _events;
};

}  // namespace durabletest
