#pragma once
// The one way the program opens a data file or a file of its state folder by name. Whatever
// sits under that name, the open returns at once: a FIFO would otherwise hold the open until
// some other program writes to it (and the program could not even act on a quit signal), and a
// device would give endless bytes or none. Only a regular file is given; anything else is
// refused as a file that cannot be used. (A few lines every file layer shares: kept in the
// header.)
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace regularfile {

namespace detail {

// Closes the descriptor and leaves errno as given.
inline int refuse(int nFd, int nErrno) {
    ::close(nFd);
    errno = nErrno;
    return -1;
}

}  // namespace detail

// open(2) with that guarantee: -1 with errno EISDIR for a folder and ENXIO for anything else
// that is not a regular file (FIFO, socket, device), as the system says for a special file it
// cannot open. Links are followed unless nFlags has O_NOFOLLOW. The descriptor is closed on
// exec, and blocks again as usual unless nFlags itself asks for O_NONBLOCK.
inline int open(const char* szPath, int nFlags, mode_t nMode = 0) {
    if (!szPath) {
        errno = EFAULT;
        return -1;
    }
    // Non-blocking for the open itself: a FIFO without a writer (or, to write, without a
    // reader) then gives way at once instead of waiting.
    int nFd;
    do nFd = ::open(szPath, nFlags | O_NONBLOCK | O_CLOEXEC, nMode);
    while (nFd < 0 && errno == EINTR);
    if (nFd < 0) return -1;
    struct stat info;
    if (fstat(nFd, &info) != 0) return detail::refuse(nFd, errno);
    if (S_ISDIR(info.st_mode)) return detail::refuse(nFd, EISDIR);
    if (!S_ISREG(info.st_mode)) return detail::refuse(nFd, ENXIO);
    if (!(nFlags & O_NONBLOCK)) {
        const int nStatus = fcntl(nFd, F_GETFL);
        if (nStatus < 0 || fcntl(nFd, F_SETFL, nStatus & ~O_NONBLOCK) != 0) return detail::refuse(nFd, errno);
    }
    return nFd;
}

// The same, to read bytes through stdio ("rb"); null with errno set.
inline FILE* openForReading(const char* szPath) {
    const int nFd = open(szPath, O_RDONLY);
    if (nFd < 0) return nullptr;
    FILE* lpFile = fdopen(nFd, "rb");
    if (!lpFile) detail::refuse(nFd, errno);
    return lpFile;
}

}  // namespace regularfile
