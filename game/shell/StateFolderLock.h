#pragma once
// One game at a time on a state folder: a second game started on the same folder would
// write the same player's saves and settings as the first, the last writer winning. The lock
// is an advisory lock on a file of the folder, held by the open file for the game's life, so
// that a crashed or killed game leaves nothing locked behind it.
#include <string>

namespace statefolder {

class Lock {
public:
    // Unusable: a "running.lock" is there that cannot hold the lock (a link, a folder, a file
    // that cannot be opened): were it passed over, a second game would run unseen. Unavailable:
    // there is none and none can be made (a read-only folder).
    enum class Result { Held, HeldByOther, Unusable, Unavailable };

    Lock() = default;
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // Takes the lock of the folder (made when missing) without waiting; a lock file that may
    // only be read is locked through a read-only open. Unusable and Unavailable give the file
    // and the reason in error().
    Result acquire(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

    static constexpr const char* kFileName = "running.lock";

private:
    Result unusable(const std::string& path, const std::string& what);
    int fd_ = -1;
    std::string error_;
};

}  // namespace statefolder
