#include "game/player/DurableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

#include "game/player/DurableFileLayer.h"

namespace durable {

namespace {

// Keeps errno across the clean-up calls made after a failure.
class ErrnoKeeper {
public:
    ErrnoKeeper() : _nErrno(errno) {}
    ~ErrnoKeeper() { errno = _nErrno; }
    ErrnoKeeper(const ErrnoKeeper&) = delete;
    ErrnoKeeper& operator=(const ErrnoKeeper&) = delete;

private:
    int _nErrno;
};

bool writeAll(int nFd, const std::string& bytes) {
    size_t nDone = 0;
    while (nDone < bytes.size()) {
        ssize_t n = fileLayer().write(nFd, bytes.data() + nDone, bytes.size() - nDone);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;  // a write that takes nothing would loop for ever
            return false;
        }
        nDone += static_cast<size_t>(n);
    }
    return true;
}

// Errors of link() that mean "this file system has no hard links", where a copy does.
bool noHardLinks(int nErrno) {
    return nErrno == EPERM || nErrno == EOPNOTSUPP || nErrno == ENOSYS || nErrno == EXDEV;
}

bool linkOrCopy(const std::string& from, const std::string& to) {
    if (fileLayer().link(from.c_str(), to.c_str()) == 0) return true;
    if (errno == EEXIST) {  // left by an interrupted run: it is ours to replace
        if (!removeFile(to)) return false;
        if (fileLayer().link(from.c_str(), to.c_str()) == 0) return true;
    }
    if (!noHardLinks(errno)) return false;
    std::string bytes;
    ReadStatus status = readFile(from, std::numeric_limits<size_t>::max(), bytes);
    if (status != ReadStatus::Ok) return false;
    return writeAndFlush(to, bytes);
}

// Creates `path` as a new file, never through a link. What an interrupted run left there is
// removed first when it is a plain file or a link (the link itself, never what it points
// at); anything else stays and the open fails with EEXIST.
int createNew(const std::string& path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    int nFd = fileLayer().open(path.c_str(), kFlags, 0644);
    if (nFd >= 0 || errno != EEXIST) return nFd;
    struct stat info;
    if (fileLayer().lstat(path.c_str(), &info) != 0) return -1;
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        errno = EEXIST;
        return -1;
    }
    if (!removeFile(path)) return -1;
    return fileLayer().open(path.c_str(), kFlags, 0644);
}

}  // namespace

bool isLink(const std::string& path) { return entryAt(path) == Entry::Link; }

Entry entryAt(const std::string& path) {
    struct stat info;
    if (fileLayer().lstat(path.c_str(), &info) != 0) return Entry::Missing;
    if (S_ISREG(info.st_mode)) return Entry::File;
    if (S_ISLNK(info.st_mode)) return Entry::Link;
    if (S_ISDIR(info.st_mode)) return Entry::Folder;
    return Entry::Other;
}

ReadStatus readFile(const std::string& path, size_t nMaxSize, std::string& bytes) {
    bytes.clear();
    // A link where a state file should be is not ours to follow: ELOOP, a failed read.
    int nFd = fileLayer().open(path.c_str(), O_RDONLY | O_NOFOLLOW, 0);
    if (nFd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    ReadStatus status = ReadStatus::Ok;
    char buffer[16384];
    for (;;) {
        ssize_t n = fileLayer().read(nFd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = ReadStatus::Failed;
            break;
        }
        if (n == 0) break;
        if (static_cast<size_t>(n) > nMaxSize - bytes.size()) {
            status = ReadStatus::TooBig;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    if (fileLayer().close(nFd) != 0 && status == ReadStatus::Ok) status = ReadStatus::Failed;
    if (status != ReadStatus::Ok) {
        ErrnoKeeper keep;
        bytes.clear();
    }
    return status;
}

bool writeAndFlush(const std::string& path, const std::string& bytes, const char** lpszFailedStep) {
    const char* szStep = "open";
    int nFd = createNew(path);
    bool bOk = nFd >= 0;
    if (bOk) {
        szStep = "write";
        bOk = writeAll(nFd, bytes);
        if (bOk) {
            szStep = "flush";
            bOk = fileLayer().fsync(nFd) == 0;
        }
        if (!bOk) {
            ErrnoKeeper keep;
            fileLayer().close(nFd);
        } else {
            szStep = "close";
            bOk = fileLayer().close(nFd) == 0;
        }
        if (!bOk) {
            ErrnoKeeper keep;
            fileLayer().unlink(path.c_str());
        }
    }
    if (!bOk && lpszFailedStep) *lpszFailedStep = szStep;
    return bOk;
}

bool keepCopy(const std::string& from, const std::string& temporary, const std::string& to) {
    if (!linkOrCopy(from, temporary)) return false;
    if (moveFile(temporary, to)) return true;
    ErrnoKeeper keep;
    fileLayer().unlink(temporary.c_str());
    return false;
}

bool moveFile(const std::string& from, const std::string& to) {
    return fileLayer().rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) {
    return fileLayer().unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool flushFolder(const std::string& folder) {
    int nFd = fileLayer().open(folder.c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (nFd < 0) return false;
    // A file system that cannot flush a folder says EINVAL: its entries are as safe as it
    // can make them, and calling that a failure would fail every save on it.
    bool bOk = fileLayer().fsync(nFd) == 0 || errno == EINVAL;
    if (!bOk) {
        ErrnoKeeper keep;
        fileLayer().close(nFd);
        return false;
    }
    return fileLayer().close(nFd) == 0;
}

std::string folderOf(const std::string& path) {
    size_t nSlash = path.rfind('/');
    if (nSlash == std::string::npos) return ".";
    if (nSlash == 0) return "/";
    return path.substr(0, nSlash);
}

bool replaceFile(const std::string& path, const std::string& bytes) {
    if (isLink(path)) {  // left as it is: the new file would replace the link
        errno = ELOOP;
        return false;
    }
    std::string temporary = path + ".tmp";
    if (!writeAndFlush(temporary, bytes)) return false;
    if (!moveFile(temporary, path)) {
        ErrnoKeeper keep;
        fileLayer().unlink(temporary.c_str());
        return false;
    }
    return flushFolder(folderOf(path));
}

}  // namespace durable
