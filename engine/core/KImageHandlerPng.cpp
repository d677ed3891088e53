/*
 * Decodes PNG data into an RGBA picture and encodes a picture back to PNG through libpng, with
 * in-memory read and write callbacks that find the handler through the library's io pointer.
 * decode first passes the bytes to the CgBI converter, then calls decodeStandard with either the
 * original or the converted bytes, and says whether channel swapping and unpremultiplying apply.
 * decodeStandard and encode each keep their libpng structs, rows and buffers in members and set a
 * setjmp point that onError jumps back to. On failure releaseRead or releaseWrite frees all of
 * these; on success the pixels or bytes pass to the caller before the release.
 */
#include "engine/core/KImageHandlerPng.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KImagePngCgbi.h"
#include "engine/core/KPlatform.h"

namespace {

// Both png_set_read_fn and png_set_write_fn are given this as the io pointer, so every callback
// can reach the handler's source or sink.
KImageHandlerPng* handlerOf(png_structp lpPng) { return static_cast<KImageHandlerPng*>(png_get_io_ptr(lpPng)); }

// CgBI pixels carry their colour premultiplied by alpha.
void unpremultiply(uint32_t* lpPixels, size_t nCount) {
    uint8_t* p = reinterpret_cast<uint8_t*>(lpPixels);
    // Each pixel is four bytes, with alpha last; the three colour bytes are rescaled in place.
    for (size_t i = 0; i < nCount; ++i, p += 4) {
        const uint32_t a = p[3];
        // A zero alpha would divide by zero, so fully transparent pixels keep their stored colour.
        if (a == 0) continue;
        // Example: alpha 128 with a stored 64 gives 64 * 255 / 128 = 127; the clamp keeps a stored
        // value larger than alpha from passing 255.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min<uint32_t>(255, p[c] * 255u / a));
    }
}

}  // namespace

void KImageHandlerPng::onError(png_structp lpPng, png_const_charp lpszMessage) {
    KPlatform::writeLog("PNG: library error: %s", lpszMessage);
    // Jumps back to the setjmp in decodeStandard or encode, so this never returns to the library.
    png_longjmp(lpPng, 1);
}

void KImageHandlerPng::onWarning(png_structp lpPng, png_const_charp lpszMessage) {
    KPlatform::writeLog("PNG: library warning: %s", lpszMessage);
}

// Data that ends early is an error: the library is never handed bytes the file lacks.
void KImageHandlerPng::onRead(png_structp lpPng, png_bytep lpOut, png_size_t nLength) {
    KImageHandlerPng* self = handlerOf(lpPng);
    const uint32_t nLeft = self->_nSourceSize - self->_nSourcePos;
    // png_error does not return, so the copy below never reads past the end and _nSourcePos never
    // passes _nSourceSize.
    if (nLength > nLeft) png_error(lpPng, "unexpected end of data");
    std::memcpy(lpOut, self->_lpSource + self->_nSourcePos, nLength);
    self->_nSourcePos += static_cast<uint32_t>(nLength);
}

// The sink (width x height x 6 + 4096 bytes) holds any picture; should it ever fill, the
// encode fails instead of dropping data.
void KImageHandlerPng::onWrite(png_structp lpPng, png_bytep lpIn, png_size_t nLength) {
    KImageHandlerPng* self = handlerOf(lpPng);
    // As in onRead, png_error leaves the function here, so _nSinkUsed never passes _nSinkCapacity.
    if (nLength > self->_nSinkCapacity - self->_nSinkUsed) png_error(lpPng, "output buffer is full");
    std::memcpy(self->_lpSink + self->_nSinkUsed, lpIn, nLength);
    self->_nSinkUsed += nLength;
}

void KImageHandlerPng::onFlush(png_structp) {}

void KImageHandlerPng::releaseRead() {
    // libpng's destroy call clears _lpPng and _lpInfo, and the info pointer is passed only once it
    // exists.
    png_destroy_read_struct(&_lpPng, _lpInfo ? &_lpInfo : nullptr, nullptr);
    delete[] _lpRows;
    _lpRows = nullptr;
    delete[] _lpPixels;
    _lpPixels = nullptr;
}

void KImageHandlerPng::releaseWrite() {
    png_destroy_write_struct(&_lpPng, _lpInfo ? &_lpInfo : nullptr);
    delete[] _lpSink;
    _lpSink = nullptr;
}

bool KImageHandlerPng::decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) {
    std::vector<unsigned char> converted;
    // NotCgbi decodes the original bytes; Dropped decodes the converted bytes without the CgBI
    // steps; Converted decodes them with channel swapping and unpremultiplying; Invalid fails.
    switch (kimage::convertCgbi(lpData, nSize, converted)) {
    case kimage::CgbiResult::NotCgbi: return decodeStandard(lpData, nSize, false, lpBuffer);
    case kimage::CgbiResult::Dropped:
        return decodeStandard(converted.data(), static_cast<uint32_t>(converted.size()), false, lpBuffer);
    case kimage::CgbiResult::Converted:
        return decodeStandard(converted.data(), static_cast<uint32_t>(converted.size()), true, lpBuffer);
    case kimage::CgbiResult::Invalid: break;
    }
    return false;
}

// Every picture comes out as 8-bit RGB or RGBA: 16-bit samples are cut to 8 bits, small
// samples unpacked, palettes and grey expanded to RGB, a transparency chunk made an alpha
// channel. Pictures without alpha get a 255 filler, so rows land in the buffer as they are.
void KImageHandlerPng::setReadTransforms(bool bCgbi) {
    // The colour type and tRNS flag are read before png_read_update_info, which changes both to
    // describe the transformed rows.
    const int nColourType = png_get_color_type(_lpPng, _lpInfo);
    const bool bTrns = png_get_valid(_lpPng, _lpInfo, PNG_INFO_tRNS) != 0;
    png_set_strip_16(_lpPng);
    png_set_packing(_lpPng);
    if (nColourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(_lpPng);
    if (nColourType == PNG_COLOR_TYPE_GRAY) {
        png_set_expand_gray_1_2_4_to_8(_lpPng);
        png_set_gray_to_rgb(_lpPng);
    }
    if (bTrns) png_set_tRNS_to_alpha(_lpPng);
    else if (!(nColourType & PNG_COLOR_MASK_ALPHA)) png_set_filler(_lpPng, 0xFF, PNG_FILLER_AFTER);
    if (bCgbi) png_set_bgr(_lpPng);
    // With interlace handling, png_read_image runs every pass and fills each row completely.
    png_set_interlace_handling(_lpPng);
    png_read_update_info(_lpPng, _lpInfo);
}

bool KImageHandlerPng::decodeStandard(const unsigned char* lpData, uint32_t nSize, bool bCgbi,
                                      KImageBuffer* lpBuffer) {
    _lpSource = lpData;
    _nSourceSize = nSize;
    _nSourcePos = 0;
    _lpPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
    if (!_lpPng) {
        KPlatform::writeLog("PNG: k_png_create_read_struct failed to initialize for decoding");
        return false;
    }
    _lpInfo = png_create_info_struct(_lpPng);
    if (!_lpInfo) {
        KPlatform::writeLog("PNG: k_png_create_info_struct failed to initialize for decoding");
        releaseRead();
        return false;
    }
    // Any later png_error lands here; releaseRead frees the structs and any rows or pixels already
    // allocated.
    if (setjmp(png_jmpbuf(_lpPng))) {
        releaseRead();
        return false;
    }
    png_set_read_fn(_lpPng, this, onRead);
    // Every chunk's CRC is still checked, the compressed picture data's included: the zlib
    // stream's own checksum over the inflated bytes adds nothing to that but its time.
#ifdef PNG_IGNORE_ADLER32
    png_set_option(_lpPng, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(_lpPng, _lpInfo);
    // Worked out before the transforms, because afterwards the channel count includes the filler.
    // For example, RGB becomes 4 channels after the filler, minus 1 gives 3.
    const bool bFiller = !png_get_valid(_lpPng, _lpInfo, PNG_INFO_tRNS) &&
                         !(png_get_color_type(_lpPng, _lpInfo) & PNG_COLOR_MASK_ALPHA);
    setReadTransforms(bCgbi);

    const uint32_t nWidth = png_get_image_width(_lpPng, _lpInfo);
    const uint32_t nHeight = png_get_image_height(_lpPng, _lpInfo);
    const int nBitDepth = png_get_bit_depth(_lpPng, _lpInfo);
    const int nChannels = png_get_channels(_lpPng, _lpInfo) - (bFiller ? 1 : 0);
    // Read after the transforms, so a transparency chunk turned into alpha counts as alpha.
    const bool bHasAlpha = (png_get_color_type(_lpPng, _lpInfo) & PNG_COLOR_MASK_ALPHA) != 0;
    if (nBitDepth != 8) {
        KPlatform::writeLog("PNG: unsupported bit depth (%d)", nBitDepth);
        releaseRead();
        return false;
    }
    if (nChannels != 3 && nChannels != 4) {
        KPlatform::writeLog("PNG: unsupported number of channels (%d)", nChannels);
        releaseRead();
        return false;
    }
    _lpPixels = KImageBuffer::allocPixels("PNG", nWidth, nHeight);
    if (!_lpPixels) {
        releaseRead();
        return false;
    }
    _lpRows = new png_bytep[nHeight];
    // Each row pointer aims into the pixel buffer, so libpng writes straight into the final
    // picture.
    for (uint32_t y = 0; y < nHeight; ++y) _lpRows[y] = reinterpret_cast<png_bytep>(_lpPixels + size_t{y} * nWidth);
    png_read_image(_lpPng, _lpRows);
    png_read_end(_lpPng, nullptr);
    if (bCgbi && bHasAlpha) unpremultiply(_lpPixels, size_t{nWidth} * nHeight);

    lpBuffer->setPixels(nWidth, nHeight, bHasAlpha, _lpPixels);
    // The buffer now belongs to lpBuffer; clearing the member stops releaseRead from deleting it.
    _lpPixels = nullptr;
    releaseRead();
    return true;
}

bool KImageHandlerPng::encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                              int32_t nQuality) {
    _lpPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
    if (!_lpPng) {
        KPlatform::writeLog("PNG: k_png_create_write_struct failed to initialize for encoding");
        return false;
    }
    _lpInfo = png_create_info_struct(_lpPng);
    if (!_lpInfo) {
        KPlatform::writeLog("PNG: k_png_create_info_struct failed to initialize for encoding");
        releaseWrite();
        return false;
    }
    // The sink is allocated after this point, so an error jumps here and releaseWrite deletes it.
    if (setjmp(png_jmpbuf(_lpPng))) {
        releaseWrite();
        return false;
    }
    const uint32_t nWidth = lpBuffer->getWidth(), nHeight = lpBuffer->getHeight();
    const bool bAlpha = lpBuffer->hasAlpha();
    // Six bytes per pixel plus 4096, capped at UINT32_MAX; for example, 100 x 100 gives 64096
    // bytes.
    _nSinkCapacity = std::min<uint64_t>(uint64_t{nWidth} * nHeight * 6 + 4096, UINT32_MAX);
    _nSinkUsed = 0;
    _lpSink = new unsigned char[_nSinkCapacity];
    png_set_write_fn(_lpPng, this, onWrite, onFlush);
    png_set_IHDR(_lpPng, _lpInfo, nWidth, nHeight, 8, bAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(_lpPng, _lpInfo);
    // The buffer's rows are RGBA; without alpha the library drops the fourth byte.
    if (!bAlpha) png_set_filler(_lpPng, 0, PNG_FILLER_AFTER);
    const uint32_t* lpPixels = lpBuffer->getPixels();
    for (uint32_t y = 0; y < nHeight; ++y)
        png_write_row(_lpPng, reinterpret_cast<png_const_bytep>(lpPixels + size_t{y} * nWidth));
    png_write_end(_lpPng, _lpInfo);

    lpData = _lpSink;
    nSize = static_cast<uint32_t>(_nSinkUsed);
    // The caller now owns the sink; clearing the member stops releaseWrite from deleting it.
    _lpSink = nullptr;
    releaseWrite();
    return true;
}
