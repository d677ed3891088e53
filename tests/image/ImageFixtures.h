#pragma once
// Picture files built in the tests, and helpers to compare decoded pixels.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/KImageBuffer.h"

namespace imagetest {

using Bytes = std::vector<uint8_t>;

// Little-endian and big-endian appenders.
void put8(Bytes& b, uint32_t v);
void put16(Bytes& b, uint32_t v);
void put32(Bytes& b, uint32_t v);
void putBe32(Bytes& b, uint32_t v);
void append(Bytes& b, const Bytes& more);

uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// A colour that encodes its own position, so a misplaced pixel shows where it came from.
uint32_t positionColour(uint32_t x, uint32_t y, bool bAlpha);

// Decodes through KImageBuffer, clearing the log first.
bool decode(KImageFormat nFormat, const Bytes& file, KImageBuffer& buffer);
std::vector<uint32_t> pixelsOf(const KImageBuffer& buffer);
// A buffer filled with position colours.
void fillWithPositions(KImageBuffer& buffer, uint32_t w, uint32_t h, bool bAlpha);
Bytes encode(const KImageBuffer& buffer, KImageFormat nFormat, int32_t nQuality = 90);

// PNG through libpng: `rows` holds the packed sample bytes of each row, as libpng takes them.
struct PngSpec {
    PngSpec(uint32_t w, uint32_t h, int colour, int depth, bool interlace, std::vector<Bytes> sampleRows)
        : width(w), height(h), colourType(colour), bitDepth(depth), interlaced(interlace), rows(std::move(sampleRows)) {}
    uint32_t width, height;
    int colourType, bitDepth;
    bool interlaced;
    std::vector<Bytes> rows;
    Bytes palette;      // R, G, B triples
    Bytes transparent;  // palette alphas
    int greyTransparent = -1;
};
Bytes makePng(const PngSpec& spec);

// A PNG chunk with its CRC.
Bytes pngChunk(const char* type, const Bytes& data);
// A "CgBI" file (colour type 2 or 6, 8 bits): rows of stored bytes (B, G, R[, A], premultiplied),
// the raw deflate data split over `idatCount` chunks.
Bytes makeCgbiPng(uint32_t w, uint32_t h, int colourType, const std::vector<Bytes>& rows, int idatCount = 1,
                  uint32_t cgbiLength = 4);

// JPEG through libjpeg: `samples` holds width x height x components bytes.
Bytes makeJpeg(uint32_t w, uint32_t h, int components, const Bytes& samples, int quality = 95);

// GIF: an LZW code stream over palette indices, packed in sub-blocks.
Bytes lzwEncode(const Bytes& indices, int minCodeSize, bool clearWhenFull = true);
Bytes subBlocks(const Bytes& data, size_t blockSize = 255);

}  // namespace imagetest
