// Fuzzes the tar archive reader: opening, file information, listing, whole loads and block
// reads of the entries named in the input's headers.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceArchiveTar.h"
#include "fuzz/FuzzFile.h"

namespace {

// Candidate names: the name field of every 512-byte block, alone and after its prefix field.
std::vector<std::string> candidateNames(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    for (size_t at = 0; at + 512 <= size && names.size() < 64; at += 512) {
        const char* block = reinterpret_cast<const char*>(data + at);
        std::string name(block, strnlen(block, 99));
        std::string prefix(block + 345, strnlen(block + 345, 155));
        names.push_back(name);
        if (!prefix.empty()) names.push_back(prefix + "/" + name);
    }
    return names;
}

bool countEntry(const char*, bool, void* count) { return ++*static_cast<int*>(count) < 1000; }

void readEntry(KResourceArchiveTar& archive, const std::string& name) {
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
    KResourceArchiveTar archive;
    if (archive.openArchive(input.path(), 0, nullptr) == K_RESOURCE_OK) {
        int count = 0;
        archive.enumerateFolder("", countEntry, &count);
        for (const std::string& name : candidateNames(data, size)) readEntry(archive, name);
    }
    KPlatform::clearLog();
    return 0;
}
