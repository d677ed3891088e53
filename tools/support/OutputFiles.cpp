/*
 * Collects output files as hidden temporaries beside their targets and publishes them as a set.
 * add and reserve make a temporary with mkstemp in the target's folder and record it in pending_.
 * Under the mutex, only the first error is kept, so parallel jobs can share one OutputFiles.
 * commit renames every temporary onto its target only when nothing has failed, and rolls the set
 * back if a rename fails. discard, which the destructor also runs, deletes uncommitted
 * temporaries.
 */
#include "tools/support/OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace toolsupport {

namespace fs = std::filesystem;

bool checkOutputPath(const std::string& path, std::string& error) {
    if (path.empty()) return error = "no output path given", false;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        // A target that does not exist yet is fine; anything else that cannot be checked is
        // refused.
        if (errno == ENOENT) return true;
        return error = "cannot use '" + path + "': " + strerror(errno), false;
    }
    // A directory, device or other non-regular file at the target is refused.
    if (!S_ISREG(st.st_mode)) return error = "'" + path + "' exists and is not a regular file", false;
    return true;
}

OutputFiles::~OutputFiles() { discard(); }

bool OutputFiles::fail(const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first failure is kept; later messages are dropped.
    if (error_.empty()) error_ = message;
    return false;
}

std::string OutputFiles::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

bool OutputFiles::makeTemp(const std::string& path, int& fd, std::string& temp) {
    std::string why;
    if (!checkOutputPath(path, why)) return fail(why);
    fs::path target(path);
    // A bare file name uses the current folder; keeping the temporary in the target's folder keeps
    // the later rename on the same filesystem.
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Appended piece by piece: gcc 12 at -O3 takes a concatenation that starts from a
    // literal here for an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    // For example, "videos/a.ogv" becomes "videos/.a.ogv.XXXXXX", and mkstemp replaces the X's.
    std::string pattern = (folder / name).string();
    fd = ::mkstemp(pattern.data());
    if (fd < 0) return fail("cannot create a file in '" + folder.string() + "': " + strerror(errno));
    temp = pattern;
    // The lock guards only pending_; mkstemp runs without it.
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back({temp, path});
    return true;
}

bool OutputFiles::add(const std::string& path, const void* data, size_t size) {
    int fd = -1;
    std::string temp;
    if (!makeTemp(path, fd, temp)) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // A short write advances the pointer and loops, and EINTR is retried.
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close, so it reports the write's errno. The temporary
            // stays in pending_ for commit or discard to remove.
            const std::string message = "cannot write '" + path + "': " + strerror(errno);
            ::close(fd);
            return fail(message);
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    // Created 0600 by mkstemp: give the file the usual permissions before it goes public.
    ::fchmod(fd, 0644);
    if (::close(fd) != 0) return fail("cannot write '" + path + "': " + strerror(errno));
    return true;
}

// Returns the path of an empty temporary for the caller to fill, or an empty string after a
// failure.
std::string OutputFiles::reserve(const std::string& path) {
    int fd = -1;
    std::string temp;
    if (!makeTemp(path, fd, temp)) return {};
    ::fchmod(fd, 0644);
    ::close(fd);
    return temp;
}

bool OutputFiles::commit() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A failure from add or reserve is latched here, so commit deletes every temporary instead of
    // renaming any.
    if (!error_.empty()) {
        // Some file of the set failed: none of them goes public.
        for (const Pending& q : pending_) ::unlink(q.temp.c_str());
        pending_.clear();
        return false;
    }
    std::vector<std::string> done;
    for (const Pending& p : pending_) {
        std::string why;
        // The target is checked again at commit time, and rename replaces a regular file that is
        // already there.
        if (checkOutputPath(p.path, why) && ::rename(p.temp.c_str(), p.path.c_str()) != 0)
            why = "cannot rename into '" + p.path + "': " + strerror(errno);
        if (!why.empty()) {
            error_ = why;
            // Targets already renamed in this commit are deleted and the remaining temporaries
            // removed, so the set is left absent rather than partly written.
            for (const std::string& path : done) ::unlink(path.c_str());
            for (const Pending& q : pending_) ::unlink(q.temp.c_str());
            pending_.clear();
            return false;
        }
        done.push_back(p.path);
    }
    pending_.clear();
    return true;
}

void OutputFiles::discard() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Pending& p : pending_) ::unlink(p.temp.c_str());
    pending_.clear();
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    OutputFiles out;
    // Writes a single file through the same temporary-and-rename path.
    bool ok = out.add(path, bytes) && out.commit();
    if (!ok) error = out.error();
    return ok;
}

}  // namespace toolsupport
