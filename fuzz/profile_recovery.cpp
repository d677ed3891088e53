// Fuzzes the profile recovery across ".new", ".pro" and ".bak": the input is the three files
// (see FuzzParts.h; the first byte says which of them exist) in a fake state folder held in
// memory, and RestoreProfile(".pro") runs over it. The restore succeeds exactly when one of
// the files is a valid profile, and then leaves a valid ".pro" that holds the bank.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <string>

#include "engine/core/KPlatform.h"
#include "fuzz/FuzzParts.h"
#include "fuzz/FuzzStateGame.h"
#include "game/player/DurableFileLayer.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/ProfileFile.h"
#include "game/player/UserProfileMgt.h"

namespace {

constexpr const char* kFolder = "/fuzz-state";

// A folder in memory: files by path, and open descriptors with their path and position.
class MemoryFolder : public durable::FileLayer {
public:
    std::map<std::string, std::string> files;

    int open(const char* szPath, int nFlags, mode_t) override {
        const std::string path = szPath;
        if (nFlags & O_DIRECTORY) {
            // the state folder, flushed after a rename
        } else if (nFlags & O_CREAT) {
            if ((nFlags & O_EXCL) && files.count(path)) return fail(EEXIST);
            if (nFlags & O_TRUNC || !files.count(path)) files[path].clear();
        } else if (!files.count(path)) {
            return fail(ENOENT);
        }
        _open[++_nLastFd] = {path, 0};
        return _nLastFd;
    }
    ssize_t read(int nFd, void* lpBuffer, size_t nSize) override {
        auto it = _open.find(nFd);
        if (it == _open.end() || !files.count(it->second.path)) return fail(EBADF);
        const std::string& bytes = files[it->second.path];
        size_t nCount = it->second.nPos < bytes.size() ? std::min(nSize, bytes.size() - it->second.nPos) : 0;
        memcpy(lpBuffer, bytes.data() + it->second.nPos, nCount);
        it->second.nPos += nCount;
        return static_cast<ssize_t>(nCount);
    }
    ssize_t write(int nFd, const void* lpBuffer, size_t nSize) override {
        auto it = _open.find(nFd);
        if (it == _open.end()) return fail(EBADF);
        std::string& bytes = files[it->second.path];
        bytes.replace(it->second.nPos, std::min(nSize, bytes.size() - std::min(bytes.size(), it->second.nPos)),
                      static_cast<const char*>(lpBuffer), nSize);
        it->second.nPos += nSize;
        return static_cast<ssize_t>(nSize);
    }
    int fsync(int nFd) override { return _open.count(nFd) ? 0 : fail(EBADF); }
    int close(int nFd) override { return _open.erase(nFd) ? 0 : fail(EBADF); }
    int rename(const char* szFrom, const char* szTo) override {
        auto it = files.find(szFrom);
        if (it == files.end()) return fail(ENOENT);
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[szTo] = std::move(bytes);
        return 0;
    }
    int link(const char* szFrom, const char* szTo) override {
        if (!files.count(szFrom)) return fail(ENOENT);
        if (files.count(szTo)) return fail(EEXIST);
        files[szTo] = files[szFrom];  // a copy: nothing here writes a linked file in place
        return 0;
    }
    int unlink(const char* szPath) override { return files.erase(szPath) ? 0 : fail(ENOENT); }
    int lstat(const char* szPath, struct stat* lpInfo) override {
        if (!files.count(szPath)) return fail(ENOENT);
        *lpInfo = {};
        lpInfo->st_mode = S_IFREG | 0644;
        return 0;
    }

private:
    struct Open {
        std::string path;
        size_t nPos;
    };
    static int fail(int nErrno) {
        errno = nErrno;
        return -1;
    }
    std::map<int, Open> _open;
    int _nLastFd = 100;
};

bool isValidProfile(const std::string& bytes) {
    profilefile::Contents contents;
    std::string reason;
    return profilefile::read(bytes, contents, reason);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::StateGame s_game(kFolder);
    if (size < 1 || size > profilefile::kMaxBytes) return 0;
    if (!g_lpCurrentPlayer) g_lpCurrentPlayer = new EUserProfile("Fuzz");
    g_nPlayerCount = 1;
    MemoryFolder folder;
    const char* const kExtensions[] = {".new", ".pro", ".bak"};
    const std::vector<std::string> parts = fuzzing::splitParts(data + 1, size - 1, 3);
    bool bAnyValid = false;
    for (int i = 0; i < 3; ++i) {
        if (!(data[0] & (1 << i))) continue;
        std::string path;
        if (!GetProfilePath(path, kExtensions[i])) __builtin_trap();
        folder.files[path] = parts[static_cast<size_t>(i)];
        bAnyValid = bAnyValid || isValidProfile(parts[static_cast<size_t>(i)]);
    }
    durable::setFileLayer(&folder);
    const bool bRestored = RestoreProfile(".pro");
    if (bRestored != bAnyValid) {
        fprintf(stderr, "restored %d, a valid file %d; the log:\n%s\n", bRestored, bAnyValid, KPlatform::getLog().c_str());
        __builtin_trap();
    }
    if (bRestored) {
        // What is on disk now as ".pro" is what the bank holds.
        std::string pro;
        GetProfilePath(pro, ".pro");
        auto it = folder.files.find(pro);
        if (it == folder.files.end() || !isValidProfile(it->second)) __builtin_trap();
        const std::string bank = profilefile::writeBank("Fuzz");
        profilefile::Contents onDisk;
        std::string reason;
        profilefile::read(it->second, onDisk, reason);
        // A file may repeat a key; the bank holds each key once, in first-seen order.
        EGlobalBank::CleanUp();
        for (const profilefile::Variable& v : onDisk.variables) EGlobalBank::addValue(v.key.c_str(), v.value.c_str(), v.bTask);
        if (profilefile::writeBank("Fuzz") != bank) __builtin_trap();
    }
    durable::setFileLayer(nullptr);
    ReleaseHeldProfile();
    EGlobalBank::CleanUp();
    KPlatform::clearLog();
    return 0;
}
