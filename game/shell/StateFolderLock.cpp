#include "game/shell/StateFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/RegularFile.h"

namespace statefolder {

Lock::~Lock() { release(); }

Lock::Result Lock::unusable(const std::string& path, const std::string& what) {
    error_ = path + ": " + what;
    return Result::Unusable;
}

Lock::Result Lock::acquire(const std::string& folder) {
    release();
    error_.clear();
    const std::string path = folder + "/" + kFileName;
    // Not through a link: the lock file is made in the folder itself and nowhere else. Only a
    // regular file is opened, without waiting on whatever else is there.
    int fd = regularfile::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A lock file that may not be written is locked all the same: the lock needs no write.
        const int nError = errno;
        fd = regularfile::open(path.c_str(), O_RDONLY | O_NOFOLLOW);
        if (fd < 0) errno = nError;
    }
    if (fd < 0) {
        const int nError = errno;
        struct stat info;
        const bool bThere = lstat(path.c_str(), &info) == 0;
        if (nError == ELOOP || (bThere && S_ISLNK(info.st_mode))) return unusable(path, "it is a link");
        if (nError == EISDIR || (bThere && S_ISDIR(info.st_mode))) return unusable(path, "it is a folder");
        if (bThere && !S_ISREG(info.st_mode)) return unusable(path, "it is not a plain file");
        if (bThere) return unusable(path, std::string("it cannot be opened (") + strerror(nError) + ")");
        // No lock file and none can be made (a read-only folder): nothing can be saved there
        // either, and the saves say so.
        error_ = path + ": " + strerror(nError);
        return Result::Unavailable;
    }
    int nResult = 0;
    do nResult = flock(fd, LOCK_EX | LOCK_NB);
    while (nResult != 0 && errno == EINTR);
    if (nResult != 0) {
        const int nError = errno;
        close(fd);
        if (nError == EWOULDBLOCK) return Result::HeldByOther;
        return unusable(path, std::string("it cannot be locked (") + strerror(nError) + ")");
    }
    fd_ = fd;
    return Result::Held;
}

void Lock::release() {
    if (fd_ < 0) return;
    close(fd_);  // the lock goes with the last open of the file
    fd_ = -1;
}

}  // namespace statefolder
