#pragma once
// Shared driver of the archive fuzzers: lists an opened archive, then asks it for each named
// entry's information, whole contents and block reads (with seeks before the start and past
// the end).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceArchive.h"
#include "fuzz/FuzzFile.h"

namespace fuzzing {

inline bool countEntry(const char*, bool, void* count) { return ++*static_cast<int*>(count) < 1000; }

inline void readEntry(KResourceArchive& archive, const std::string& name) {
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

inline void exerciseArchive(KResourceArchive& archive, const std::vector<std::string>& names) {
    int count = 0;
    archive.enumerateFolder("", countEntry, &count);
    for (const std::string& name : names) readEntry(archive, name);
}

// Opens the input as an archive of that kind and, when it opens, exercises the entries that
// namesOf(path of the input) gives.
template <class Archive, class NamesOf>
void fuzzArchive(const uint8_t* data, size_t size, const char* lpszPassword, NamesOf namesOf) {
    FuzzFile input(data, size);
    if (!input.ok()) return;
    Archive archive;
    if (archive.openArchive(input.path(), 0, lpszPassword) == K_RESOURCE_OK)
        exerciseArchive(archive, namesOf(input.path()));
    KPlatform::clearLog();
}

}  // namespace fuzzing
