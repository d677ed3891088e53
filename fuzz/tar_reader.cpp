// Fuzzes the tar archive reader: opening, file information, listing, whole loads and block
// reads of the entries named in the input's headers.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/KResourceArchiveTar.h"
#include "fuzz/FuzzArchive.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto names = [&](const char*) { return candidateNames(data, size); };
    fuzzing::fuzzArchive<KResourceArchiveTar>(data, size, nullptr, names);
    return 0;
}
