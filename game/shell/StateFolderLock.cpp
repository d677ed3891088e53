#include "game/shell/StateFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace statefolder {

Lock::~Lock() { release(); }

Lock::Result Lock::acquire(const std::string& folder) {
    release();
    error_.clear();
    const std::string path = folder + "/" + kFileName;
    // Not through a link: the lock file is made in the folder itself and nowhere else.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = path + ": " + strerror(errno);
        return Result::Unavailable;
    }
    int nResult = 0;
    do nResult = flock(fd, LOCK_EX | LOCK_NB);
    while (nResult != 0 && errno == EINTR);
    if (nResult != 0) {
        const int nError = errno;
        close(fd);
        if (nError == EWOULDBLOCK) return Result::HeldByOther;
        error_ = path + ": " + strerror(nError);
        return Result::Unavailable;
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
