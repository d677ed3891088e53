#pragma once
// What a file's name may hold instead of a file: a FIFO, a link to a device, a folder, a
// dangling link, a socket. Tests put one where the game reads or writes a file and check that
// the game refuses it at once.
//
// A FIFO made here gets a writer of its own (a child process that opens it to write, writes a
// few bytes and ends): code that opened it as a file, blocking, would find a writer, read those
// bytes and an end of file, so a test of that code fails instead of waiting for ever.
#include <string>
#include <sys/types.h>
#include <vector>

namespace nonfiles {

enum class Kind { Fifo, DeviceLink, Folder, DanglingLink, Socket };

// Every kind, and its name for a test's messages ("fifo", "link to /dev/zero", ...).
const std::vector<Kind>& allKinds();
const char* name(Kind kind);
// True for the two links.
bool isLink(Kind kind);

// Makes the kind at `path` (which must not exist) and, for a FIFO, starts its writer.
class NonFile {
public:
    NonFile(Kind kind, const std::string& path);
    // Lets the FIFO's writer finish (it always can: a reader is opened for it) and removes
    // what was made.
    ~NonFile();
    NonFile(const NonFile&) = delete;
    NonFile& operator=(const NonFile&) = delete;

    // False when the system refused to make it (a test reports that and goes on).
    bool made() const { return made_; }
    // The bytes the FIFO's writer gives.
    static constexpr const char* kFifoBytes = "not a file";

private:
    std::string path_;
    Kind kind_;
    bool made_ = false;
    pid_t writer_ = -1;
};

}  // namespace nonfiles
