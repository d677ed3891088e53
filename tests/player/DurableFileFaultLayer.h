#pragma once
// A file layer that fails one chosen call, makes writes short, and lets a test act before
// any call (to stop the process there).
#include <cerrno>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/player/DurableFileLayer.h"

namespace durabletest {

enum class Call { Open, Read, Write, Fsync, Close, Rename, Link, Unlink };
const char* callName(Call call);

class FaultLayer : public durable::FileLayer {
public:
    // The call numbered nFailAt (1 for the first call through the layer) fails with nErrno.
    int nFailAt = 0;
    int nErrno = EIO;
    // Every call of this kind on a path ending in failSuffix fails with nErrno (for calls
    // on a descriptor, the path it was opened with); empty: none.
    std::string failSuffix;
    Call failKind = Call::Open;
    // Longest write taken at once.
    size_t nMaxWrite = static_cast<size_t>(-1);
    // Called before every call with its number, kind and path (the file's, for calls on a
    // descriptor).
    std::function<void(int, Call, const std::string&)> beforeCall;

    int nCalls = 0;
    bool bFailed = false;
    std::string failedCall;           // "<kind> <path>" of the failed call
    std::vector<std::string> trace;   // "<kind> <path>" of every call, in order

    int open(const char* szPath, int nFlags, mode_t nMode) override;
    ssize_t read(int nFd, void* lpBuffer, size_t nSize) override;
    ssize_t write(int nFd, const void* lpBuffer, size_t nSize) override;
    int fsync(int nFd) override;
    int close(int nFd) override;
    int rename(const char* szFrom, const char* szTo) override;
    int link(const char* szFrom, const char* szTo) override;
    int unlink(const char* szPath) override;

private:
    // Counts the call; true when it must fail (errno set).
    bool enter(Call call, const std::string& path, const std::string& target = "");
    std::map<int, std::string> _paths;  // open descriptors
};

}  // namespace durabletest
