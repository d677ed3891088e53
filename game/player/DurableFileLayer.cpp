#include "game/player/DurableFileLayer.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/RegularFile.h"

namespace durable {

namespace {
FileLayer g_systemLayer;
FileLayer* g_lpLayer = &g_systemLayer;
}  // namespace

// A state file's name may hold anything (a FIFO would hold the game in the open): only a
// regular file is opened. A folder is opened only when asked for (to flush it).
int FileLayer::open(const char* szPath, int nFlags, mode_t nMode) {
    if (nFlags & O_DIRECTORY) return ::open(szPath, nFlags | O_CLOEXEC, nMode);
    return regularfile::open(szPath, nFlags, nMode);
}
ssize_t FileLayer::read(int nFd, void* lpBuffer, size_t nSize) { return ::read(nFd, lpBuffer, nSize); }
ssize_t FileLayer::write(int nFd, const void* lpBuffer, size_t nSize) {
    return ::write(nFd, lpBuffer, nSize);
}
int FileLayer::fsync(int nFd) { return ::fsync(nFd); }
int FileLayer::close(int nFd) { return ::close(nFd); }
int FileLayer::rename(const char* szFrom, const char* szTo) { return ::rename(szFrom, szTo); }
int FileLayer::link(const char* szFrom, const char* szTo) { return ::link(szFrom, szTo); }
int FileLayer::unlink(const char* szPath) { return ::unlink(szPath); }
int FileLayer::lstat(const char* szPath, struct stat* lpInfo) { return ::lstat(szPath, lpInfo); }

FileLayer& fileLayer() { return *g_lpLayer; }

FileLayer* setFileLayer(FileLayer* lpLayer) {
    FileLayer* previous = g_lpLayer == &g_systemLayer ? nullptr : g_lpLayer;
    g_lpLayer = lpLayer ? lpLayer : &g_systemLayer;
    return previous;
}

}  // namespace durable
