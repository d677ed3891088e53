#pragma once
#include <cstdint>
#include <cstring>

#include "engine/core/KImageFormat.h"

// A decoded picture: width x height 32-bit pixels, rows from top to bottom, each pixel's bytes
// in memory order R, G, B, A (alpha 255 where the file has none). Every picture file goes
// through it on its way to a texture; screenshots go through it on their way to a file.
// A buffer belongs to one thread at a time.
class KImageBuffer {
public:
    // Limits on a decoded picture, so that a hostile header cannot make a loader thread
    // allocate without bound: at most 16384 pixels a side and 16 Mi pixels (64 MiB), far above
    // the game's largest pictures.
    static constexpr int64_t kMaxSide = 16384;
    static constexpr int64_t kMaxPixelCount = 16ll * 1024 * 1024;

    KImageBuffer() = default;
    ~KImageBuffer();
    KImageBuffer(const KImageBuffer&) = delete;
    KImageBuffer& operator=(const KImageBuffer&) = delete;

    // Frees the pixel array; width and height stay.
    void freePixels();
    // Adopts a pixel array made with new[] (any earlier array is freed).
    void setPixels(uint32_t nWidth, uint32_t nHeight, bool bHasAlpha, uint32_t* lpPixels);

    uint32_t getWidth() const { return _nWidth; }
    uint32_t getHeight() const { return _nHeight; }
    bool hasAlpha() const { return _bHasAlpha; }
    uint32_t* getPixels() { return _lpPixels; }
    const uint32_t* getPixels() const { return _lpPixels; }

    // The format named by the extension (from the last "."), in any case; K_IMAGE_UNKNOWN else.
    static KImageFormat getFormatFromFileName(const char* lpszFileName);

    // Decodes a file image of the given format into this (empty) buffer.
    bool decode(KImageFormat nFormat, const unsigned char* lpData, uint32_t nSize);
    // Encodes the pixels into a new file image owned by the caller (delete[]). GIF always fails.
    bool encode(KImageFormat nFormat, unsigned char*& lpData, uint32_t& nSize, int32_t nQuality) const;

    // Rescales to the new size, averaging four samples half a pixel around each source point.
    void resize(uint32_t nNewWidth, uint32_t nNewHeight);

    // A new pixel array for a decoder, or nullptr with "<format>: unsupported picture size of
    // <w> by <h>" logged when a side is not positive or the picture is over the limits.
    static uint32_t* allocPixels(const char* lpszFormat, int64_t nWidth, int64_t nHeight);

    // One pixel from its channels, in the buffer's byte order.
    static uint32_t packPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        const uint8_t bytes[4] = {r, g, b, a};
        uint32_t v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }

private:
    uint32_t _nWidth = 0;
    uint32_t _nHeight = 0;
    bool _bHasAlpha = false;
    uint32_t* _lpPixels = nullptr;
};
