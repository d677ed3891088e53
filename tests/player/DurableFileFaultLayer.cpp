/*
 * Wraps the durable file layer so that a test can fail a chosen call, shorten writes and act
 * before each call. Every override first goes through enter, which numbers the call, appends its
 * "<kind> <path>" line to trace, runs beforeCall and decides whether it fails. A call reaches
 * FileLayer only when enter returns false. Calls on a descriptor name the path that a successful
 * open stored in _paths.
 */
#include "tests/player/DurableFileFaultLayer.h"

#include <algorithm>

namespace durabletest {

const char* callName(Call call) {
    switch (call) {
    case Call::Open: return "open";
    case Call::Read: return "read";
    case Call::Write: return "write";
    case Call::Fsync: return "fsync";
    case Call::Close: return "close";
    case Call::Rename: return "rename";
    case Call::Link: return "link";
    case Call::Unlink: return "unlink";
    }
    return "?";
}

namespace {
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

bool FaultLayer::enter(Call call, const std::string& path, const std::string& target) {
    ++nCalls;
    // The target is added only for rename and link, for example "rename a.tmp a".
    std::string what = std::string(callName(call)) + " " + path + (target.empty() ? "" : " " + target);
    trace.push_back(what);
    // The hook runs before the failure is decided, so a test that stops the process here sees the
    // call numbered but not performed.
    if (beforeCall) beforeCall(nCalls, call, path);
    // Either rule alone fails the call. The suffix rule also matches the target, so renaming onto
    // "x.tmp" counts. An nFailAt of 0 never matches, because nCalls is at least 1 here.
    bool fail = nCalls == nFailAt ||
                (!failSuffix.empty() && call == failKind && (endsWith(path, failSuffix) || endsWith(target, failSuffix)));
    if (!fail) return false;
    bFailed = true;
    failedCall = what;
    errno = nErrno;
    return true;
}

int FaultLayer::open(const char* szPath, int nFlags, mode_t nMode) {
    if (enter(Call::Open, szPath)) return -1;
    int fd = FileLayer::open(szPath, nFlags, nMode);
    // Only successful opens are remembered, so later calls on a failed descriptor trace an empty
    // path.
    if (fd >= 0) _paths[fd] = szPath;
    return fd;
}

ssize_t FaultLayer::read(int nFd, void* lpBuffer, size_t nSize) {
    if (enter(Call::Read, _paths[nFd])) return -1;
    return FileLayer::read(nFd, lpBuffer, nSize);
}

ssize_t FaultLayer::write(int nFd, const void* lpBuffer, size_t nSize) {
    if (enter(Call::Write, _paths[nFd])) return -1;
    // With nMaxWrite 3, a 10-byte write hands 3 bytes on and returns a short count that the caller
    // must loop over. The default maximum size_t never shortens a write.
    return FileLayer::write(nFd, lpBuffer, std::min(nSize, nMaxWrite));
}

int FaultLayer::fsync(int nFd) {
    if (enter(Call::Fsync, _paths[nFd])) return -1;
    return FileLayer::fsync(nFd);
}

int FaultLayer::close(int nFd) {
    // The descriptor is forgotten before enter, so it is dropped whether or not the close is made
    // to fail.
    std::string path = _paths[nFd];
    _paths.erase(nFd);
    // A failed close still releases the descriptor, as the system's does.
    if (enter(Call::Close, path)) {
        // The real close may overwrite errno, so the injected value is put back afterwards.
        int saved = errno;
        FileLayer::close(nFd);
        errno = saved;
        return -1;
    }
    return FileLayer::close(nFd);
}

int FaultLayer::rename(const char* szFrom, const char* szTo) {
    if (enter(Call::Rename, szFrom, szTo)) return -1;
    return FileLayer::rename(szFrom, szTo);
}

int FaultLayer::link(const char* szFrom, const char* szTo) {
    if (enter(Call::Link, szFrom, szTo)) return -1;
    return FileLayer::link(szFrom, szTo);
}

int FaultLayer::unlink(const char* szPath) {
    if (enter(Call::Unlink, szPath)) return -1;
    return FileLayer::unlink(szPath);
}

}  // namespace durabletest
