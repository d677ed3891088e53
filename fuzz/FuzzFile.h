#pragma once
// Hands a fuzzer's input to readers that take a path: the bytes go into a regular file of a
// private folder, made once per process with mkdtemp and removed at exit. Readers refuse links
// and may refuse anything but a plain file, so the input is never handed over as one (such as
// an in-memory file named through /proc). The files that live at one time are numbered from
// 0, so that an input always lands under the same name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

// The process's private folder ("" when it could not be made).
inline const std::string& fuzzFolder() {
    struct Folder {
        std::string path;
        Folder() {
            std::error_code error;
            std::string pattern = (std::filesystem::temp_directory_path(error) / "fuzz-input-XXXXXX").string();
            if (!error && mkdtemp(pattern.data())) path = pattern;
        }
        ~Folder() {
            std::error_code error;
            if (!path.empty()) std::filesystem::remove_all(path, error);
        }
    };
    static const Folder s_folder;
    return s_folder.path;
}

// Writes the bytes as the whole of a regular file at that path (made with mode 0600 when it is
// not there); a link at the path is not followed. False when the file could not be written.
inline bool writeRegularFile(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return close(fd) == 0 && done == size;
}

class FuzzFile {
public:
    FuzzFile(const uint8_t* data, size_t size) : _nSlot(liveCount()++) {
        const std::string& folder = fuzzFolder();
        if (folder.empty()) return;
        _path = folder + "/input-" + std::to_string(_nSlot);
        _bOk = writeRegularFile(_path, data, size);
    }
    ~FuzzFile() {
        if (!_path.empty()) unlink(_path.c_str());
        liveCount()--;
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    bool ok() const { return _bOk; }
    const char* path() const { return _path.c_str(); }

private:
    static int& liveCount() {
        static int s_nLive = 0;
        return s_nLive;
    }

    int _nSlot;
    bool _bOk = false;
    std::string _path;
};

}  // namespace fuzzing
