#pragma once
// Builders of small zip and tar archives for the resource tests, written byte by byte so
// that tests can also make damaged and hostile ones.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace restest {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text);
// Deterministic, moderately compressible data.
Bytes patternBytes(size_t nCount, uint32_t nSeed);

struct ZipEntry {
    ZipEntry(std::string name_, Bytes data_, bool deflate_ = false, std::string password_ = "")
        : name(std::move(name_)), data(std::move(data_)), deflate(deflate_), password(std::move(password_)) {}
    std::string name;
    Bytes data;
    bool deflate = false;
    std::string password;   // encrypted with the traditional scheme when not empty
    bool dataDescriptor = false;  // flag bit 3: the header's check byte comes from the time
    uint16_t dosTime = 0x6000;    // 12:00:00
    uint16_t dosDate = 0x5A21;    // 2025-01-01
};

struct ZipOptions {
    ZipOptions(void (*damage_)(Bytes&) = nullptr, uint32_t claimedSize_ = 0) : damage(damage_), claimedSize(claimedSize_) {}
    // Called on the entry's stored bytes (after compression and encryption).
    void (*damage)(Bytes& raw) = nullptr;
    // When not zero, the central directory claims this uncompressed size for every entry.
    uint32_t claimedSize = 0;
};

Bytes makeZip(const std::vector<ZipEntry>& entries, const ZipOptions& options = {});

struct TarEntry {
    TarEntry(std::string name_, Bytes data_, char type_ = '0')
        : name(std::move(name_)), data(std::move(data_)), type(type_) {}
    std::string name;         // name field (at most 100 bytes)
    Bytes data;
    char type = '0';
    std::string prefix;       // ustar prefix field
    bool gnuMagic = false;    // "ustar  " instead of "ustar" and NUL
    uint32_t mtime = 1700000000;
    std::string sizeField;    // raw size field text when not empty
    bool badChecksum = false;
};

Bytes tarHeader(const TarEntry& entry);
// One header and its data padded to 512 bytes.
Bytes tarMember(const TarEntry& entry);
// A GNU long-name header carrying `longName`.
Bytes tarLongName(const std::string& longName);
Bytes zeroBlock();
Bytes concat(const std::vector<Bytes>& parts);

}  // namespace restest
