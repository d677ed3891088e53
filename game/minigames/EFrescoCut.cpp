/*
 * Helpers for the fresco puzzles. LoadMask turns a picture's alpha into a bit mask, and
 * RandomOffset and Overlap help choose where pieces go. CutPiece copies the masked fresco pixels
 * into a mask-sized piece, PunchHole clears those same pixels in the fresco, and MakePicture turns
 * a pixel array into a renderer picture.
 */
#include "game/minigames/EFrescoCut.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/minigames/EMiniJeuMask.h"

namespace EFrescoCut {

Mask LoadMask(const char* szName) {
    auto lpBuffer = EMiniJeuHelper::LoadImageBuffer(szName, "png");
    Mask mask;
    mask.nWidth = int(lpBuffer->getWidth()), mask.nHeight = int(lpBuffer->getHeight());
    if (mask.nWidth <= 0 || mask.nHeight <= 0) {
        KPlatform::writeLog("EFrescoCut: mask %s is missing or empty", szName);
        K_ASSERT(mask.nWidth > 0 && mask.nHeight > 0);
    }
    size_t n = size_t(mask.nWidth) * size_t(mask.nHeight);
    mask.bits.assign(n, false);
    const uint32_t* p = lpBuffer->getPixels();
    for (size_t i = 0; i < n; i++) {
        uint8_t bytes[4];
        // Copying the bytes reads alpha as the fourth byte in memory, which matches the red,
        // green, blue, alpha byte order on any endianness.
        std::memcpy(bytes, &p[i], 4);
        mask.bits[i] = bytes[3] != 0;
    }
    return mask;
}

int RandomOffset(int nSize, int nMargin) {
    // For example size 300 and margin 20 give range 250 and offsets 20..269, so a cut starts no
    // nearer than 31 pixels to the far edge.
    int nRange = nSize - 10 - 2 * nMargin;
    if (nRange <= 0) {
        KPlatform::writeLog("EFrescoCut: a fresco of %d pixels is too small for a cut of %d", nSize, nMargin);
        K_ASSERT(nRange > 0);
    }
    return EMiniJeuKit::RandomChoice(nRange) + nMargin;
}

std::vector<uint32_t> CutPiece(const uint32_t* lpFresco, int nFrescoWidth, int x0, int y0, const Mask& mask) {
    std::vector<uint32_t> piece(size_t(mask.nWidth) * size_t(mask.nHeight), 0);
    for (int r = 0; r < mask.nHeight; r++)
        for (int c = 0; c < mask.nWidth; c++)
            if (mask.At(c, r))
                piece[size_t(r) * size_t(mask.nWidth) + size_t(c)] =
                    lpFresco[size_t(y0 + r) * size_t(nFrescoWidth) + size_t(x0 + c)];
    return piece;
}

void PunchHole(uint32_t* lpFresco, int nFrescoWidth, int x0, int y0, const Mask& mask) {
    for (int r = 0; r < mask.nHeight; r++)
        for (int c = 0; c < mask.nWidth; c++)
            if (mask.At(c, r)) lpFresco[size_t(y0 + r) * size_t(nFrescoWidth) + size_t(x0 + c)] = 0;
}

bool Overlap(int x0, int y0, int x1, int y1, const Mask& mask) {
    // Top-left corners are compared, and a distance equal to the mask size still counts; for
    // example, with a 40-wide mask, x 10 and x 50 overlap when the y values are close enough.
    return std::abs(x0 - x1) <= mask.nWidth && std::abs(y0 - y1) <= mask.nHeight;
}

std::unique_ptr<KGraphic> MakePicture(const std::vector<uint32_t>& pixels, int nWidth, int nHeight) {
    std::unique_ptr<KGraphic> lpPicture(createRendererGraphic());
    // A null renderer picture or a failed build is logged and asserted, and the pointer is
    // returned as it is.
    if (!lpPicture || !lpPicture->makePictureFromArray(pixels.data(), nWidth, nHeight, true, true, false, nullptr)) {
        KPlatform::writeLog("EFrescoCut: cannot make a picture of %d by %d", nWidth, nHeight);
        K_ASSERT(lpPicture != nullptr);
    }
    return lpPicture;
}

}  // namespace EFrescoCut
