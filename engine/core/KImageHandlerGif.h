#pragma once
#include "engine/core/KImageHandler.h"

// Reads the first image of a GIF file into an opaque picture, with its own LZW decompressor.
// Animation, transparency and later images are ignored. Encoding is not supported.
class KImageHandlerGif : public KImageHandler {
public:
    bool decode(const unsigned char* lpData, uint32_t nSize, KImageBuffer* lpBuffer) override;
    bool encode(unsigned char*& lpData, uint32_t& nSize, const KImageBuffer* lpBuffer,
                int32_t nQuality) override;

private:
    static constexpr uint32_t kMaxCodes = 4096;

    bool readColourTable(uint32_t nFlags);
    bool skipExtension();
    bool decodeImage(KImageBuffer* lpBuffer);
    void decompress(uint32_t nMinCodeSize);
    void resetCodes();
    int32_t readCode();
    bool writeString(uint32_t nCode, bool bRepeatFirst);
    void writePixel(uint32_t nColour);

    // Decompressor state.
    bool _bError = false;
    uint32_t _nInitialCodeSize = 0;
    uint32_t _nClearCode = 0;
    uint32_t _nBitsHeld = 0;
    uint32_t _nBitBuffer = 0;
    uint32_t _nCodeSize = 0;
    uint32_t _nCodeLimit = 0;
    uint32_t _nNextCode = 0;
    uint32_t _nBlockBytesLeft = 0;
    const unsigned char* _lpRead = nullptr;
    const unsigned char* _lpEnd = nullptr;
    uint32_t _prefix[kMaxCodes] = {};
    uint8_t _suffix[kMaxCodes] = {};
    uint8_t _stack[kMaxCodes] = {};
    uint8_t _nFirstChar = 0;

    // The file and the picture being filled.
    const unsigned char* _lpData = nullptr;
    uint32_t _nSize = 0;
    uint32_t _nPos = 0;
    uint32_t _palette[256] = {};
    uint32_t* _lpCanvas = nullptr;
    uint32_t _nCanvasWidth = 0;
    uint32_t _nLeft = 0, _nTop = 0, _nImageWidth = 0, _nImageHeight = 0;
    bool _bInterlaced = false;
    uint64_t _nWritten = 0;
    uint32_t* _lpRow = nullptr;
};
