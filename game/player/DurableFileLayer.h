#pragma once
#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace durable {

// The file calls that the durable writes and the profile reads go through. The base class
// calls the system; a test installs a subclass to fail a chosen call, record the calls or
// stop the process at one of them. Every call answers like its POSIX namesake: -1 with
// errno set on failure. open() gives only a regular file (or a folder asked for with
// O_DIRECTORY) and never waits: anything else fails at once (RegularFile.h).
class FileLayer {
public:
    virtual ~FileLayer() = default;
    virtual int open(const char* szPath, int nFlags, mode_t nMode);
    virtual ssize_t read(int nFd, void* lpBuffer, size_t nSize);
    virtual ssize_t write(int nFd, const void* lpBuffer, size_t nSize);
    virtual int fsync(int nFd);
    virtual int close(int nFd);
    virtual int rename(const char* szFrom, const char* szTo);
    virtual int link(const char* szFrom, const char* szTo);
    virtual int unlink(const char* szPath);
    // The entry itself, a link not followed.
    virtual int lstat(const char* szPath, struct stat* lpInfo);
};

// The layer in use: the system's unless a test installed another.
FileLayer& fileLayer();
// Installs a layer (null puts the system's back) and gives the one it replaces. Main
// thread only, while no background save of the profile is writing (its thread uses the
// layer: FinishBackgroundSave ends it).
FileLayer* setFileLayer(FileLayer* lpLayer);

}  // namespace durable
