#pragma once
#include <cstdint>
#include <cstring>

#include "engine/core/KPlatform.h"

// Little-endian fields of picture files, read from and written to unaligned bytes.
namespace kimage {

inline uint16_t readLe16(const unsigned char* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return KPlatform::fromLittleEndian16(v);
}

inline uint32_t readLe32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return KPlatform::fromLittleEndian32(v);
}

inline void writeLe16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

inline void writeLe32(unsigned char* p, uint32_t v) {
    writeLe16(p, v);
    writeLe16(p + 2, v >> 16);
}

}  // namespace kimage
