#pragma once
#include <png.h>

#include "engine/core/KImageHandler.h"

// PNG through libpng, from and to memory. Files in Apple's "CgBI" variant are accepted too.
class KImageHandlerPng : public KImageHandler {
public:
    bool decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) override;
    bool encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                int32_t nQuality) override;

private:
    // The library returns here (through longjmp) on every error: whatever these calls own lives
    // in members, so that the recovery point can free it.
    bool decodeStandard(const unsigned char* lpData, uint32_t nSize, bool bCgbi, KImageBuffer* lpBuffer);
    void setReadTransforms(bool bCgbi);
    void releaseRead();
    void releaseWrite();

    static void onRead(png_structp lpPng, png_bytep lpOut, png_size_t nLength);
    static void onWrite(png_structp lpPng, png_bytep lpIn, png_size_t nLength);
    static void onFlush(png_structp lpPng);
    static void onError(png_structp lpPng, png_const_charp lpszMessage);
    static void onWarning(png_structp lpPng, png_const_charp lpszMessage);

    png_structp _lpPng = nullptr;
    png_infop _lpInfo = nullptr;
    // Decode source.
    const unsigned char* _lpSource = nullptr;
    uint32_t _nSourceSize = 0;
    uint32_t _nSourcePos = 0;
    // Encode sink.
    unsigned char* _lpSink = nullptr;
    uint64_t _nSinkCapacity = 0;
    uint64_t _nSinkUsed = 0;
    // Decoded picture under way.
    uint32_t* _lpPixels = nullptr;
    png_bytep* _lpRows = nullptr;
};
