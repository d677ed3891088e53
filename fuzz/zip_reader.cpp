// Fuzzes the zip archive reader: opening, file information, listing, whole loads and block
// reads of every entry, with a password so that the decryption path runs too.
#include <cstdint>
#include <minizip/unzip.h>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceArchiveZip.h"
#include "fuzz/FuzzFile.h"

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

bool countEntry(const char*, bool, void* count) { return ++*static_cast<int*>(count) < 1000; }

void readEntry(KResourceArchiveZip& archive, const std::string& name) {
    KResourceFileInfo info;
    archive.getFileInfo(name.c_str(), info);
    unsigned char* buffer = nullptr;
    uint32_t size = 0;
    if (archive.loadFile(name.c_str(), buffer, size)) delete[] buffer;
    if (KResourceFile* file = archive.openFile(name.c_str())) {
        unsigned char block[4096];
        file->seek(K_RESOURCE_SEEK_SET, -7);
        while (file->read(block, sizeof(block)) == K_RESOURCE_OK) {}
        file->seek(K_RESOURCE_SEEK_END, -3);
        file->read(block, 10);
        delete file;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzFile input(data, size);
    if (!input.ok()) return 0;
    KResourceArchiveZip archive;
    if (archive.openArchive(input.path(), 0, "FuzzPassword") == K_RESOURCE_OK) {
        int count = 0;
        archive.enumerateFolder("", countEntry, &count);
        for (const std::string& name : entryNames(input.path())) readEntry(archive, name);
    }
    KPlatform::clearLog();
    return 0;
}
