#pragma once
// Hands a fuzzer's input to readers that take a name below the data folder: a regular file of
// that name in the data folder whose bytes each input replaces (never a link: readers may
// refuse one). The name carries the process id, so that parallel jobs never share one; the
// file is removed at exit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/KPlatform.h"
#include "fuzz/FuzzFile.h"

namespace fuzzing {

class FuzzDataFile {
public:
    // szFolder: below the data folder ("" or "pictures"); szStem and szExtension make the
    // name, with the process id between them.
    FuzzDataFile(const char* szFolder, const char* szStem, const char* szExtension) {
        _name = std::string(szStem) + "-" + std::to_string(getpid());
        const std::string relative = std::string(szFolder) + (*szFolder ? "/" : "") + _name + szExtension;
        _path = std::string(KPlatform::getDataPath()) + "/" + relative;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), error);
        std::filesystem::remove(_path, error);
        _bOk = !error && writeRegularFile(_path, nullptr, 0);
    }
    ~FuzzDataFile() {
        std::error_code error;
        std::filesystem::remove(_path, error);
    }
    FuzzDataFile(const FuzzDataFile&) = delete;
    FuzzDataFile& operator=(const FuzzDataFile&) = delete;

    bool ok() const { return _bOk; }
    // The name without folder and extension, as the game asks for it.
    const std::string& name() const { return _name; }

    // Replaces the file's bytes.
    bool set(const uint8_t* data, size_t size) { return writeRegularFile(_path, data, size); }

private:
    bool _bOk = false;
    std::string _name;
    std::string _path;
};

}  // namespace fuzzing
