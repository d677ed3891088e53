// Fuzzes the zip archive reader: opening, file information, listing, whole loads and block
// reads of every entry, with a password so that the decryption path runs too.
#include <cstdint>
#include <minizip/unzip.h>
#include <string>
#include <vector>

#include "engine/core/KResourceArchiveZip.h"
#include "fuzz/FuzzArchive.h"

namespace {

// The entry names as minizip lists them: the names the archive reader should answer to.
std::vector<std::string> entryNames(const char* path) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(path);
    if (!zip) return names;
    for (int err = unzGoToFirstFile(zip); err == UNZ_OK && names.size() < 64; err = unzGoToNextFile(zip)) {
        char name[260] = {};
        if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        names.push_back(name);
    }
    unzClose(zip);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::fuzzArchive<KResourceArchiveZip>(data, size, "FuzzPassword", entryNames);
    return 0;
}
