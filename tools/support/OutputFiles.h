#pragma once
// How every build-time tool writes its results: each file goes to a temporary name beside
// its final one, is checked when it is closed, and is renamed into place only when the whole
// set is complete. A failure leaves no output behind, and an existing path that is not a
// regular file (a device, a folder, a pipe) is never replaced.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace toolsupport {

// True when `path` may be written: it does not exist, or it is a regular file (a link to one
// counts as the file it names). False with a message otherwise.
bool checkOutputPath(const std::string& path, std::string& error);

// Safe to fill from several threads at once (a list tool's workers share one set, so that
// the whole list appears or none of it).
class OutputFiles {
public:
    OutputFiles() = default;
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;
    // Removes every temporary file that was not committed.
    ~OutputFiles();

    // Writes the bytes under a temporary name for `path`; false with error() set.
    bool add(const std::string& path, const void* data, size_t size);
    bool add(const std::string& path, const std::vector<uint8_t>& bytes) { return add(path, bytes.data(), bytes.size()); }
    // An empty temporary file for `path`, for writers that open files by name themselves;
    // empty (with error() set) on failure. The caller checks its own close before commit().
    std::string reserve(const std::string& path);
    // Renames every file into place; on failure the files already renamed are removed again
    // and the rest are dropped.
    bool commit();
    // Drops every file not yet committed.
    void discard();

    std::string error() const;

private:
    struct Pending {
        std::string temp;
        std::string path;
    };
    bool makeTemp(const std::string& path, int& fd, std::string& temp);
    bool fail(const std::string& message);

    mutable std::mutex mutex_;
    std::vector<Pending> pending_;
    std::string error_;
};

// One file, written the same way.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace toolsupport
