#pragma once
// One game at a time on a state folder: a second game started on the same folder would
// write the same player's saves and settings as the first, the last writer winning. The lock
// is an advisory lock on a file of the folder, held by the open file for the game's life, so
// that a crashed or killed game leaves nothing locked behind it.
#include <string>

namespace statefolder {

class Lock {
public:
    enum class Result { Held, HeldByOther, Unavailable };

    Lock() = default;
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // Takes the lock of the folder (made when missing) without waiting. Unavailable when the
    // lock file cannot be opened (a read-only folder, a link in its place): the reason is in
    // error().
    Result acquire(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

    static constexpr const char* kFileName = "running.lock";

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace statefolder
