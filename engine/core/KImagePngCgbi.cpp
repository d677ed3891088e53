/*
 * Turns a CgBI PNG into a standard PNG in memory. listChunks walks the chunks that fit in the
 * file, and convertCgbi looks for a CgBI chunk before the first IDAT. When that chunk is 4 bytes
 * long, wrapImageData joins every IDAT's data, inflates it once through measureRawStream to learn
 * its used length and Adler-32, and wraps it with a zlib header and checksum. The output holds the
 * signature, every other chunk byte for byte, one new IDAT where the first stood, and any trailing
 * bytes the walk left.
 */
#include "engine/core/KImagePngCgbi.h"

#include <cstring>
#include <zlib.h>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"

namespace kimage {

namespace {

constexpr uint32_t kSignatureSize = 8;
constexpr uint32_t kChunkOverhead = 12;  // length, type, CRC
// More inflated data than the largest accepted picture (16-bit RGBA, with filter bytes)
// can hold means the stream is hostile.
constexpr uint64_t kMaxInflated = KImageBuffer::kMaxPixelCount * 8 + 16 * 1024 * 1024;

uint32_t readBe32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void appendBe32(std::vector<unsigned char>& out, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    out.insert(out.end(), b, b + 4);
}

struct Chunk {
    uint32_t nAt;      // offset of the length field
    uint32_t nLength;  // data bytes
    const unsigned char* lpType;
};

// The chunks that lie whole inside the file, in order; `nEnd` is where the walk stopped.
std::vector<Chunk> listChunks(const unsigned char* p, uint32_t nSize, uint32_t& nEnd) {
    std::vector<Chunk> chunks;
    uint32_t nAt = kSignatureSize;
    // nAt never passes nSize, because a chunk is taken only when its 12 overhead bytes and its
    // data fit; so the subtraction cannot wrap. A file of just the 8 signature bytes gives no
    // chunks and nEnd 8.
    while (nSize - nAt >= kChunkOverhead) {
        const uint32_t nLength = readBe32(p + nAt);
        if (nLength > nSize - nAt - kChunkOverhead) break;
        chunks.push_back({nAt, nLength, p + nAt + 4});
        nAt += kChunkOverhead + nLength;
    }
    nEnd = nAt;
    return chunks;
}

bool isType(const Chunk& c, const char* lpszType) { return std::memcmp(c.lpType, lpszType, 4) == 0; }

// Inflates the raw deflate stream to learn its length and its Adler-32 checksum.
bool measureRawStream(const std::vector<unsigned char>& raw, uint32_t& nUsed, uint32_t& nAdler) {
    z_stream z{};
    // A window of -15 tells zlib to expect raw deflate data with no header, which is how CgBI
    // stores it.
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<unsigned char*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    nAdler = adler32(0, nullptr, 0);
    unsigned char scratch[65536];
    uint64_t nTotal = 0;
    int nResult = Z_OK;
    // The output goes to a scratch buffer and is only checksummed. The loop ends at stream end, on
    // any error (including running out of input), or once more than kMaxInflated bytes have come
    // out.
    while (nResult == Z_OK && nTotal <= kMaxInflated) {
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        nResult = inflate(&z, Z_NO_FLUSH);
        const uInt nOut = static_cast<uInt>(sizeof scratch - z.avail_out);
        nAdler = adler32(nAdler, scratch, nOut);
        nTotal += nOut;
    }
    // total_in counts only the input the stream used, so bytes after its end are left out of the
    // wrapped copy.
    nUsed = static_cast<uint32_t>(z.total_in);
    inflateEnd(&z);
    return nResult == Z_STREAM_END;
}

void appendChunk(std::vector<unsigned char>& out, const char* lpszType, const unsigned char* lpData, uint32_t nLength) {
    appendBe32(out, nLength);
    const size_t nTypeAt = out.size();
    out.insert(out.end(), lpszType, lpszType + 4);
    out.insert(out.end(), lpData, lpData + nLength);
    // The CRC covers the type and data but not the length, as PNG requires.
    appendBe32(out, static_cast<uint32_t>(crc32(0, out.data() + nTypeAt, 4 + nLength)));
}

// The image data re-wrapped as a zlib stream: header, the raw deflate data, checksum.
bool wrapImageData(const unsigned char* p, const std::vector<Chunk>& chunks, std::vector<unsigned char>& zdata) {
    std::vector<unsigned char> raw;
    for (const Chunk& c : chunks)
        if (isType(c, "IDAT")) raw.insert(raw.end(), p + c.nAt + 8, p + c.nAt + 8 + c.nLength);
    uint32_t nUsed = 0, nAdler = 0;
    // The 2-byte header and 4-byte checksum must keep the new chunk length within 2^31 - 1, the
    // PNG limit.
    if (!measureRawStream(raw, nUsed, nAdler) || nUsed > 0x7FFFFFFF - 6) return false;
    // 0x78 0x9C is the common zlib header for deflate with a 32 KiB window; the Adler-32 checksum
    // follows, big-endian.
    zdata = {0x78, 0x9C};
    zdata.insert(zdata.end(), raw.begin(), raw.begin() + nUsed);
    appendBe32(zdata, nAdler);
    return true;
}

}  // namespace

CgbiResult convertCgbi(const unsigned char* p, uint32_t nSize, std::vector<unsigned char>& out) {
    static const unsigned char kSignature[kSignatureSize] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (nSize < kSignatureSize || std::memcmp(p, kSignature, kSignatureSize) != 0) return CgbiResult::NotCgbi;
    uint32_t nEnd = 0;
    const std::vector<Chunk> chunks = listChunks(p, nSize, nEnd);
    const Chunk* lpCgbi = nullptr;
    for (const Chunk& c : chunks) {
        // Only a CgBI chunk ahead of the image data marks the file.
        if (isType(c, "IDAT")) break;
        if (isType(c, "CgBI")) { lpCgbi = &c; break; }
    }
    if (!lpCgbi) return CgbiResult::NotCgbi;

    // A CgBI chunk of any other length is removed and the rest is copied unchanged, giving
    // Dropped.
    const bool bConvert = lpCgbi->nLength == 4;
    if (!bConvert) KPlatform::writeLog("PNG: library warning: Incorrect CgBI chunk length");
    std::vector<unsigned char> zdata;
    if (bConvert && !wrapImageData(p, chunks, zdata)) {
        KPlatform::writeLog("PNG: invalid CgBI image data");
        return CgbiResult::Invalid;
    }
    out.assign(p, p + kSignatureSize);
    bool bDataWritten = false;
    for (const Chunk& c : chunks) {
        // The pointer points into this same vector, so the address identifies the CgBI chunk.
        if (&c == lpCgbi) continue;
        if (bConvert && isType(c, "IDAT")) {
            // The first IDAT becomes the single rewrapped chunk; later ones are skipped because
            // their data is already in it.
            if (!bDataWritten) appendChunk(out, "IDAT", zdata.data(), static_cast<uint32_t>(zdata.size()));
            bDataWritten = true;
            continue;
        }
        out.insert(out.end(), p + c.nAt, p + c.nAt + kChunkOverhead + c.nLength);
    }
    // Bytes after the last whole chunk are copied as they are, and libpng judges them.
    out.insert(out.end(), p + nEnd, p + nSize);
    return bConvert ? CgbiResult::Converted : CgbiResult::Dropped;
}

}  // namespace kimage
