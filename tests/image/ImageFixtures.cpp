/*
 * Builds the inputs for the image tests: byte appenders, helpers that fill and read KImageBuffer
 * pixels, and writers for PNG through libpng, hand-assembled CgBI PNG files, JPEG through libjpeg,
 * and GIF LZW code streams. decode and encode wrap KImageBuffer's raw-pointer interface in Bytes
 * vectors. makePng and makeJpeg drive their library in its required order: create the writer, set
 * the header, write the rows, finish, then destroy.
 */
#include "tests/image/ImageFixtures.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "tests/support/TestSupport.h"

namespace imagetest {

// Keeps only the low byte. put16 and put32 build little-endian values by writing the low half
// first, so put32 of 0x11223344 appends 44 33 22 11.
void put8(Bytes& b, uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
void put16(Bytes& b, uint32_t v) {
    put8(b, v);
    put8(b, v >> 8);
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v);
    put16(b, v >> 16);
}
// Big-endian, as PNG lengths and IHDR fields need: 0x11223344 appends 11 22 33 44.
void putBe32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) put8(b, v >> s);
}
void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return KImageBuffer::packPixel(r, g, b, a); }

// Red steps by 16 per column, green by 16 per row and blue by 8 per diagonal step. With bAlpha,
// alpha falls by 1 per column and by 4 per row; otherwise it is 255. For example (1, 2, true)
// gives 17, 34, 27, 246. The channels wrap at 256, so red repeats every 16 columns.
uint32_t positionColour(uint32_t x, uint32_t y, bool bAlpha) {
    return rgba(static_cast<uint8_t>(x * 16 + 1), static_cast<uint8_t>(y * 16 + 2),
                static_cast<uint8_t>((x + y) * 8 + 3), bAlpha ? static_cast<uint8_t>(255 - x - y * 4) : 255);
}

bool decode(KImageFormat nFormat, const Bytes& file, KImageBuffer& buffer) {
    testsupport::clearLog();
    return buffer.decode(nFormat, file.data(), static_cast<uint32_t>(file.size()));
}

// Returns an empty vector when there are no pixels, so a failed or freed buffer compares equal to
// {}. The pixel count is worked out in size_t so width times height cannot overflow 32 bits.
std::vector<uint32_t> pixelsOf(const KImageBuffer& buffer) {
    if (!buffer.getPixels()) return {};
    return std::vector<uint32_t>(buffer.getPixels(), buffer.getPixels() + size_t{buffer.getWidth()} * buffer.getHeight());
}

void fillWithPositions(KImageBuffer& buffer, uint32_t w, uint32_t h, bool bAlpha) {
    // The array from new[] goes to setPixels and is not freed here.
    uint32_t* p = new uint32_t[size_t{w} * h];
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) p[y * w + x] = positionColour(x, y, bAlpha);
    buffer.setPixels(w, h, bAlpha, p);
}

Bytes encode(const KImageBuffer& buffer, KImageFormat nFormat, int32_t nQuality) {
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    // Gives an empty vector when encoding fails. Otherwise it copies the bytes out and releases
    // the encoder's array with delete[].
    if (!buffer.encode(nFormat, lpData, nSize, nQuality)) return {};
    Bytes out(lpData, lpData + nSize);
    delete[] lpData;
    return out;
}

namespace {

// libpng write callback: appends each piece of output to the Bytes object registered as the io
// pointer.
void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng must not get control back from its error handler, so this throws instead. A libpng error
// therefore ends the test with an exception, and makePng needs no setjmp.
void pngFail(png_structp, png_const_charp message) { throw std::runtime_error(message); }

}  // namespace

Bytes makePng(const PngSpec& spec) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, nullptr);
    png_infop info = png_create_info_struct(png);
    // No flush callback is given; output only goes into out.
    png_set_write_fn(png, &out, pngWrite, nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Palette bytes are taken three at a time; one or two leftover bytes at the end are ignored.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        palette.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // transparent gives one alpha for each palette entry. greyTransparent instead marks a single
    // grey level as fully transparent, and -1 means none.
    if (!spec.transparent.empty())
        png_set_tRNS(png, info, spec.transparent.data(), static_cast<int>(spec.transparent.size()), nullptr);
    if (spec.greyTransparent >= 0) {
        png_color_16 grey{};
        grey.gray = static_cast<png_uint_16>(spec.greyTransparent);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    // libpng takes its row pointers as non-const.
    for (const Bytes& r : spec.rows) rows.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes pngChunk(const char* type, const Bytes& data) {
    Bytes c;
    putBe32(c, static_cast<uint32_t>(data.size()));
    c.insert(c.end(), type, type + 4);
    append(c, data);
    // The CRC covers the chunk type and data but not the length, which is why it starts 4 bytes
    // in.
    putBe32(c, static_cast<uint32_t>(crc32(0, c.data() + 4, static_cast<uInt>(4 + data.size()))));
    return c;
}

namespace {

Bytes rawDeflate(const Bytes& data) {
    z_stream z{};
    // A windowBits of -15 gives raw deflate with no zlib header and no Adler checksum.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the output so that one Z_FINISH call completes the stream; afterwards the
    // vector is trimmed to total_out.
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

// Assembles the chunks by hand: the signature, a CgBI chunk of cgbiLength bytes of 0x20, an IHDR
// with bit depth 8 and compression, filter and interlace all 0, the IDAT data, then IEND.
Bytes makeCgbiPng(uint32_t w, uint32_t h, int colourType, const std::vector<Bytes>& rows, int idatCount,
                  uint32_t cgbiLength) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    append(out, pngChunk("CgBI", Bytes(cgbiLength, 0x20)));
    Bytes ihdr;
    putBe32(ihdr, w);
    putBe32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(colourType), 0, 0, 0});
    append(out, pngChunk("IHDR", ihdr));
    Bytes filtered;
    for (const Bytes& r : rows) {
        // Filter type 0 (none) leads each row, so the stored bytes reach the decoder unchanged.
        filtered.push_back(0);
        append(filtered, r);
    }
    const Bytes deflated = rawDeflate(filtered);
    // Ceiling division splits the data into at most idatCount parts. For example, 10 bytes over 3
    // chunks gives parts of 4, 4 and 2.
    const size_t part = (deflated.size() + idatCount - 1) / idatCount;
    for (size_t at = 0; at < deflated.size(); at += part)
        append(out, pngChunk("IDAT", Bytes(deflated.begin() + at, deflated.begin() + std::min(at + part, deflated.size()))));
    append(out, pngChunk("IEND", {}));
    return out;
}

// samples are row-major with w times components bytes per row. One component means grey, three
// mean RGB, and any other count is written as CMYK. With the standard libjpeg error manager, a
// library error ends the process instead of returning.
Bytes makeJpeg(uint32_t w, uint32_t h, int components, const Bytes& samples, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // jpeg_set_defaults reads in_color_space, so it has to come after that is set.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < h) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t{info.next_scanline} * w * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    // jpeg_mem_dest allocates its buffer with malloc, so it is released with std::free.
    std::free(buffer);
    return out;
}

namespace {

// Packs codes of varying width starting from the least significant bit, as GIF LZW data needs.
// acc_ and bits_ carry the bits that do not yet fill a byte from one call to the next.
class BitWriter {
public:
    void write(uint32_t code, int width) {
        // At most 7 bits are left pending and codes are at most 12 bits wide, so acc_ never holds
        // more than 19 bits.
        acc_ |= code << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    Bytes finish() {
        // Writes out any partial last byte, with its unused high bits set to zero.
        if (bits_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
        return out_;
    }

private:
    Bytes out_;
    uint32_t acc_ = 0;
    int bits_ = 0;
};

}  // namespace

// A plain LZW encoder whose code widths follow the decoder: the width grows once the table
// entry just added no longer fits, and the table stops at 4096 entries.
Bytes lzwEncode(const Bytes& indices, int minCodeSize, bool clearWhenFull) {
    // The clear code is 2^minCodeSize, the end code is one more, and new entries start two past
    // clear. For example, minCodeSize 2 gives clear 4, end 5, first entry 6 and width 3.
    const uint32_t clear = 1u << minCodeSize, end = clear + 1;
    int width = minCodeSize + 1;
    uint32_t next = clear + 2;
    // A key joins the current prefix code and the next index as prefix*256 + index, so the indices
    // must be below 256.
    std::map<uint32_t, uint32_t> table;
    BitWriter out;
    out.write(clear, width);
    uint32_t prefix = indices.empty() ? 0 : indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const uint32_t key = prefix * 256 + indices[i];
        if (auto it = table.find(key); it != table.end()) {
            prefix = it->second;
            continue;
        }
        out.write(prefix, width);
        if (next < 4096) {
            table[key] = next++;
            // For example, at width 3, adding entry 8 makes next 9, which is more than 8, so the
            // width becomes 4.
            if (next > (1u << width) && width < 12) ++width;
        }
        // When the table is full and clearWhenFull is set, a clear code goes out at width 12 and
        // the table and width start again. Without it, codes keep going at 12 bits and no new
        // entries are added.
        if (next == 4096 && clearWhenFull) {
            out.write(clear, width);
            table.clear();
            next = clear + 2;
            width = minCodeSize + 1;
        }
        prefix = indices[i];
    }
    if (!indices.empty()) {
        out.write(prefix, width);
        // Unlike the loop, this check also grows the width when next equals 2^width. At width 3
        // with next 8, the end code goes out at 4 bits.
        if (next >= (1u << width) && width < 12) ++width;
    }
    out.write(end, width);
    // The result is the minimum code size byte followed by the code stream in sub-blocks, the
    // layout of a GIF image's data.
    Bytes data = {static_cast<uint8_t>(minCodeSize)};
    append(data, subBlocks(out.finish()));
    return data;
}

// Each block is a length byte followed by up to blockSize bytes, and a zero-length block ends the
// run. For example, 300 bytes with the default size give blocks of 255 and 45, then 0. An empty
// input gives only the closing 0.
Bytes subBlocks(const Bytes& data, size_t blockSize) {
    Bytes out;
    for (size_t at = 0; at < data.size(); at += blockSize) {
        const size_t n = std::min(blockSize, data.size() - at);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + at, data.begin() + at + n);
    }
    out.push_back(0);
    return out;
}

}  // namespace imagetest
