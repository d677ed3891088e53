#pragma once
// Splits a fuzzer's input into several files: each part but the last is preceded by its
// length in two bytes (little end first), cut to what is left; the last part is the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzing {

inline std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t nParts) {
    std::vector<std::string> parts;
    size_t nPos = 0;
    for (size_t i = 0; i + 1 < nParts; ++i) {
        size_t nLength = 0;
        if (nPos + 2 <= size) nLength = data[nPos] | (static_cast<size_t>(data[nPos + 1]) << 8);
        nPos = nPos + 2 <= size ? nPos + 2 : size;
        if (nLength > size - nPos) nLength = size - nPos;
        parts.emplace_back(reinterpret_cast<const char*>(data + nPos), nLength);
        nPos += nLength;
    }
    parts.emplace_back(reinterpret_cast<const char*>(data + nPos), size - nPos);
    return parts;
}

}  // namespace fuzzing
