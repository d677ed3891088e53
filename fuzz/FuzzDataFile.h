#pragma once
// Hands a fuzzer's input to readers that take a name below the data folder: a link of that
// name in the data folder points at an anonymous in-memory file whose bytes each input
// replaces. The link is made once per process (its name carries the process id, so that
// parallel jobs never share one) and removed at exit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/core/KPlatform.h"

namespace fuzzing {

class FuzzDataFile {
public:
    // szFolder: below the data folder ("" or "pictures"); szStem and szExtension make the
    // name, with the process id between them.
    FuzzDataFile(const char* szFolder, const char* szStem, const char* szExtension)
        : _fd(memfd_create("fuzz-data", 0)) {
        _name = std::string(szStem) + "-" + std::to_string(getpid());
        const std::string relative = std::string(szFolder) + (*szFolder ? "/" : "") + _name + szExtension;
        _link = std::string(KPlatform::getDataPath()) + "/" + relative;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(_link).parent_path(), error);
        std::filesystem::remove(_link, error);
        std::filesystem::create_symlink("/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(_fd), _link,
                                        error);
        _bOk = _fd >= 0 && !error;
    }
    ~FuzzDataFile() {
        std::error_code error;
        std::filesystem::remove(_link, error);
        if (_fd >= 0) close(_fd);
    }
    FuzzDataFile(const FuzzDataFile&) = delete;
    FuzzDataFile& operator=(const FuzzDataFile&) = delete;

    bool ok() const { return _bOk; }
    // The name without folder and extension, as the game asks for it.
    const std::string& name() const { return _name; }

    // Replaces the file's bytes.
    bool set(const uint8_t* data, size_t size) {
        if (ftruncate(_fd, 0) != 0) return false;
        size_t nDone = 0;
        while (nDone < size) {
            ssize_t n = pwrite(_fd, data + nDone, size - nDone, static_cast<off_t>(nDone));
            if (n <= 0) return false;
            nDone += static_cast<size_t>(n);
        }
        return true;
    }

private:
    int _fd;
    bool _bOk = false;
    std::string _name;
    std::string _link;
};

}  // namespace fuzzing
