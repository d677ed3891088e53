/*
 * Holds decoded pixels and routes file images to per-format codecs. decode and encode make a fresh
 * handler for the format, pass it this buffer and drop it on return; an unsupported format is
 * logged and fails. Decoders get arrays from allocPixels, which enforces the size limits, and hand
 * them over with setPixels, which takes ownership. resize builds a new array by sampling the old
 * one and swaps it in the same way.
 */
#include "engine/core/KImageBuffer.h"

#include <cctype>
#include <memory>
#include <string>

#include "engine/core/KImageHandlerBmp.h"
#include "engine/core/KImageHandlerGif.h"
#include "engine/core/KImageHandlerJpg.h"
#include "engine/core/KImageHandlerPng.h"
#include "engine/core/KImageHandlerTga.h"
#include "engine/core/KPlatform.h"

namespace {

// Null for K_IMAGE_UNKNOWN or any value outside the five formats.
std::unique_ptr<KImageHandler> makeHandler(KImageFormat nFormat) {
    switch (nFormat) {
    case K_IMAGE_BMP: return std::make_unique<KImageHandlerBmp>();
    case K_IMAGE_JPG: return std::make_unique<KImageHandlerJpg>();
    case K_IMAGE_TGA: return std::make_unique<KImageHandlerTga>();
    case K_IMAGE_PNG: return std::make_unique<KImageHandlerPng>();
    case K_IMAGE_GIF: return std::make_unique<KImageHandlerGif>();
    default: return nullptr;
    }
}

std::unique_ptr<KImageHandler> handlerOrLog(KImageFormat nFormat) {
    auto lpHandler = makeHandler(nFormat);
    if (!lpHandler) KPlatform::writeLog("Image: unsupported format %d", static_cast<int>(nFormat));
    return lpHandler;
}

}  // namespace

KImageBuffer::~KImageBuffer() { freePixels(); }

void KImageBuffer::freePixels() {
    delete[] _lpPixels;
    _lpPixels = nullptr;
}

void KImageBuffer::setPixels(uint32_t nWidth, uint32_t nHeight, bool bHasAlpha, uint32_t* lpPixels) {
    // Passing the array already held keeps it, rather than freeing the memory about to be adopted.
    if (lpPixels != _lpPixels) freePixels();
    _nWidth = nWidth;
    _nHeight = nHeight;
    _bHasAlpha = bHasAlpha;
    _lpPixels = lpPixels;
}

KImageFormat KImageBuffer::getFormatFromFileName(const char* lpszFileName) {
    if (!lpszFileName) return K_IMAGE_UNKNOWN;
    const char* lpszDot = std::strrchr(lpszFileName, '.');
    if (!lpszDot) return K_IMAGE_UNKNOWN;
    std::string ext(lpszDot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The index of the match is cast to the format, so this order must follow KImageFormat:
    // "Photo.PNG" gives ".png", index 3, K_IMAGE_PNG; "a.tar.gz" gives ".gz" and K_IMAGE_UNKNOWN.
    static const char* const kExtensions[] = {".bmp", ".jpg", ".tga", ".png", ".gif"};
    for (int i = 0; i < 5; ++i)
        if (ext == kExtensions[i]) return static_cast<KImageFormat>(i);
    return K_IMAGE_UNKNOWN;
}

bool KImageBuffer::decode(KImageFormat nFormat, const unsigned char* lpData, uint32_t nSize) {
    auto lpHandler = handlerOrLog(nFormat);
    if (!lpHandler) return false;
    // Null data goes on as an empty image, so the handler sees size 0.
    if (!lpData) nSize = 0;
    return lpHandler->decode(lpData, nSize, this);
}

bool KImageBuffer::encode(KImageFormat nFormat, unsigned char*& lpData, uint32_t& nSize,
                          int32_t nQuality) const {
    // The outputs are cleared first, so every failure leaves null and 0.
    lpData = nullptr;
    nSize = 0;
    auto lpHandler = handlerOrLog(nFormat);
    if (!lpHandler) return false;
    if (!_lpPixels || !_nWidth || !_nHeight) {
        KPlatform::writeLog("Image: no pixels to encode");
        return false;
    }
    return lpHandler->encode(lpData, nSize, this, nQuality);
}

uint32_t* KImageBuffer::allocPixels(const char* lpszFormat, int64_t nWidth, int64_t nHeight) {
    // Each side is bounded before the product is taken, so the product cannot overflow; 4096 by
    // 4096 is exactly kMaxPixelCount and passes, while 4097 by 4096 is refused.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide || nHeight > kMaxSide ||
        nWidth * nHeight > kMaxPixelCount) {
        KPlatform::writeLog("%s: unsupported picture size of %lld by %lld", lpszFormat,
                            static_cast<long long>(nWidth), static_cast<long long>(nHeight));
        return nullptr;
    }
    return new uint32_t[static_cast<size_t>(nWidth * nHeight)];
}

void KImageBuffer::resize(uint32_t nNewWidth, uint32_t nNewHeight) {
    if (!_nWidth || !_nHeight || !_lpPixels || !nNewWidth || !nNewHeight) return;
    if (nNewWidth == _nWidth && nNewHeight == _nHeight) return;
    uint32_t* lpNew = allocPixels("Image", nNewWidth, nNewHeight);
    // A refused size leaves the picture as it was.
    if (!lpNew) return;

    // The step is 16.16 fixed point: halving a width of 4 gives 131072 (2.0), so output column 1
    // centres on source column 2.
    const int64_t nStepX = static_cast<int64_t>(_nWidth) * 65536 / nNewWidth;
    const int64_t nStepY = static_cast<int64_t>(_nHeight) * 65536 / nNewHeight;
    const int64_t w = _nWidth, h = _nHeight;
    auto sample = [&](int64_t x, int64_t y, int64_t cx, int64_t cy) {
        // A sample off the picture takes the centre pixel instead, with both coordinates replaced.
        if (x < 0 || x >= w || y < 0 || y >= h) { x = cx; y = cy; }
        return reinterpret_cast<const uint8_t*>(_lpPixels + y * w + x);
    };
    for (uint32_t i = 0; i < nNewHeight; ++i) {
        const int64_t fy = i * nStepY;
        const int64_t cy = fy >> 16, top = (fy - 32768) >> 16, bottom = (fy + 32768) >> 16;
        for (uint32_t j = 0; j < nNewWidth; ++j) {
            const int64_t fx = j * nStepX;
            // The samples sit half a pixel either side of the point: for fx 131072, left is 1 and
            // right 2; for fx 0, left is -1, off the picture.
            const int64_t cx = fx >> 16, left = (fx - 32768) >> 16, right = (fx + 32768) >> 16;
            const uint8_t* s[4] = {sample(left, top, cx, cy), sample(right, top, cx, cy),
                                   sample(left, bottom, cx, cy), sample(right, bottom, cx, cy)};
            uint8_t out[4];
            // Each byte channel, alpha included, is averaged on its own and rounded down.
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((s[0][k] + s[1][k] + s[2][k] + s[3][k]) >> 2);
            std::memcpy(lpNew + static_cast<size_t>(i) * nNewWidth + j, out, sizeof out);
        }
    }
    // setPixels frees the old array; the alpha flag carries over.
    setPixels(nNewWidth, nNewHeight, _bHasAlpha, lpNew);
}
