#pragma once
// How every build-time tool writes its results: each file goes to a temporary name beside
// its final one, is checked when it is closed, and is renamed into place only when the whole
// set is complete. A failure leaves no output behind, and an existing path that is not a
// regular file (a device, a folder, a pipe) is never replaced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace toolsupport {

// True when `path` may be written: it does not exist, or it is a regular file (a link to one
// counts as the file it names). False with a message otherwise.
bool checkOutputPath(const std::string& path, std::string& error);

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

    const std::string& error() const { return error_; }

private:
    struct Pending {
        std::string temp;
        std::string path;
    };
    bool makeTemp(const std::string& path, int& fd, std::string& temp);

    std::vector<Pending> pending_;
    std::string error_;
};

// One file, written the same way.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace toolsupport
