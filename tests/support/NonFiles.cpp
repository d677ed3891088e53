#include "tests/support/NonFiles.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace nonfiles {

const std::vector<Kind>& allKinds() {
    static const std::vector<Kind> kinds = {Kind::Fifo, Kind::DeviceLink, Kind::Folder, Kind::DanglingLink,
                                            Kind::Socket};
    return kinds;
}

const char* name(Kind kind) {
    switch (kind) {
        case Kind::Fifo: return "fifo";
        case Kind::DeviceLink: return "link to /dev/zero";
        case Kind::Folder: return "folder";
        case Kind::DanglingLink: return "dangling link";
        case Kind::Socket: return "socket";
    }
    return "?";
}

bool isLink(Kind kind) { return kind == Kind::DeviceLink || kind == Kind::DanglingLink; }

namespace {

// A socket file at `path`: bound under a short name (a socket's path is at most 107 bytes)
// in the same folder's file system, then renamed into place.
bool makeSocket(const std::string& path) {
    char szShort[] = "/tmp/hh-sockXXXXXX";
    if (!mkdtemp(szShort)) return false;
    const std::string bound = std::string(szShort) + "/s";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, bound.c_str(), sizeof address.sun_path - 1);
    bool bMade = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 rename(bound.c_str(), path.c_str()) == 0;
    if (fd >= 0) close(fd);
    unlink(bound.c_str());
    rmdir(szShort);
    return bMade;
}

}  // namespace

NonFile::NonFile(Kind kind, const std::string& path) : path_(path), kind_(kind) {
    std::error_code error;
    switch (kind) {
        case Kind::Fifo: made_ = mkfifo(path.c_str(), 0600) == 0; break;
        case Kind::DeviceLink: std::filesystem::create_symlink("/dev/zero", path, error); made_ = !error; break;
        case Kind::Folder: made_ = std::filesystem::create_directory(path, error); break;
        case Kind::DanglingLink:
            std::filesystem::create_symlink(path + ".nowhere", path, error);
            made_ = !error;
            break;
        case Kind::Socket: made_ = makeSocket(path); break;
    }
    if (!made_ || kind != Kind::Fifo) return;
    fflush(nullptr);  // nothing buffered is written twice
    writer_ = fork();
    if (writer_ == 0) {
        signal(SIGPIPE, SIG_IGN);  // the reader may be gone again before the bytes come
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd >= 0 && write(fd, kFifoBytes, strlen(kFifoBytes)) < 0) _exit(1);
        _exit(0);
    }
}

NonFile::~NonFile() {
    if (writer_ > 0) {
        // A reader and writer of our own: the child's open goes through whenever it comes,
        // and its bytes fit in the pipe. When the code under test replaced or removed the FIFO,
        // nothing can reach the child any more: it is ended instead of waited for.
        struct stat info;
        const bool bStillThere = lstat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
        const int fd = bStillThere ? ::open(path_.c_str(), O_RDWR | O_NONBLOCK) : -1;
        if (fd < 0) kill(writer_, SIGKILL);
        int status = 0;
        while (waitpid(writer_, &status, 0) < 0 && errno == EINTR) {
        }
        if (fd >= 0) close(fd);
    }
    std::error_code error;
    std::filesystem::remove(path_, error);
}

}  // namespace nonfiles
