/*
 * Produces the stored bytes of zip entries: a CRC-32 through zlib, raw deflate data, and an
 * encrypted body. The body is the 11 fill bytes, the check byte and the stored data, encrypted
 * together in one call.
 */
#include "tools/support/ZipEntryWriter.h"

#include <zlib.h>

#include <algorithm>

#include "engine/core/KZipCipher.h"

namespace ziptool {

// The fill plus the single check byte must make up the cipher's whole header.
static_assert(std::tuple_size<HeaderFill>::value + 1 == KZipCipher::kHeaderSize);

uint32_t crcOf(const uint8_t* data, size_t size) {
    uLong crc = crc32(0, nullptr, 0);
    // zlib takes 32-bit lengths: feed large buffers in pieces.
    while (size > 0) {
        // Pieces of at most 2^30 bytes keep each length within zlib's uInt.
        const uInt n = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        crc = crc32(crc, data, n);
        data += n;
        size -= n;
    }
    return static_cast<uint32_t>(crc);
}

Bytes deflateRaw(const uint8_t* data, size_t size) {
    z_stream zs = {};
    // Negative window bits select raw deflate, with no zlib header or trailer.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound plus slack lets a single Z_FINISH call complete; the output is then cut to
    // total_out.
    Bytes out(deflateBound(&zs, static_cast<uLong>(size)) + 16);
    zs.next_in = const_cast<uint8_t*>(data);
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

Bytes encryptStored(const Bytes& stored, const HeaderFill& fill, uint8_t check, const std::string& password) {
    Bytes out(fill.begin(), fill.end());
    out.push_back(check);
    out.insert(out.end(), stored.begin(), stored.end());
    KZipCipher(password.c_str()).encrypt(out.data(), out.size());
    return out;
}

}  // namespace ziptool
