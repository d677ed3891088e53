#pragma once
// Hands a fuzzer's input to readers that take a path: the bytes go into an anonymous
// in-memory file, named through /proc so that nothing touches the disk.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzzing {

class FuzzFile {
public:
    FuzzFile(const uint8_t* data, size_t size) : _fd(memfd_create("fuzz-input", 0)) {
        size_t done = 0;
        while (_fd >= 0 && done < size) {
            ssize_t n = write(_fd, data + done, size - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _path = "/proc/self/fd/" + std::to_string(_fd);
    }
    ~FuzzFile() {
        if (_fd >= 0) close(_fd);
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    bool ok() const { return _fd >= 0; }
    const char* path() const { return _path.c_str(); }

private:
    int _fd;
    std::string _path;
};

}  // namespace fuzzing
