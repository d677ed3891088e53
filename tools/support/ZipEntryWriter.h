#pragma once
// The stored bytes of zip entries: raw deflate and the traditional zip encryption with its
// 12-byte header. Shared by the pak builder and the archive tests, which assemble the
// archives around them in their own ways.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ziptool {

using Bytes = std::vector<uint8_t>;

// The bytes that precede the check byte in an encryption header.
using HeaderFill = std::array<uint8_t, 11>;

uint32_t crcOf(const uint8_t* data, size_t size);
inline uint32_t crcOf(const Bytes& data) { return crcOf(data.data(), data.size()); }

// Deflate without the zlib wrapper (method 8 of a zip entry).
Bytes deflateRaw(const uint8_t* data, size_t size);
inline Bytes deflateRaw(const Bytes& data) { return deflateRaw(data.data(), data.size()); }

// The header (`fill`, then `check`: the high byte of the CRC, or of the time when the entry
// has a data descriptor) followed by `stored`, all encrypted under `password`.
Bytes encryptStored(const Bytes& stored, const HeaderFill& fill, uint8_t check, const std::string& password);

}  // namespace ziptool
