/*
 * Turns float box coordinates and sizes into clamped whole pixels, and cuts one axis of a framed
 * picture into pieces that tile a box.
 */
#include "game/player/EBoxPixels.h"

#include <algorithm>

namespace boxpixels {

int16_t toDestination(float f) {
    if (!(f > -32768.0f)) return -32768;  // also NaN
    if (f > 32767.0f) return 32767;
    return static_cast<int16_t>(f);
}

int toInt(float f) {
    constexpr float kLimit = 1073741824.0f;
    if (f != f) return 0;
    if (f >= kLimit) return 1 << 30;
    if (f <= -kLimit) return -(1 << 30);
    return static_cast<int>(f);
}

int toSize(float f) {
    if (!(f > 0.0f)) return 0;  // also NaN
    if (f > 32767.0f) return 32767;
    return static_cast<int>(f);
}

std::vector<FramePiece> splitFrameAxis(int nBoxLength, int nPictureLength, int nStart, int nEnd) {
    std::vector<FramePiece> pieces;
    const int nPicture = std::max(nPictureLength, 0);
    const int nFirst = std::clamp(nStart, 0, nPicture);
    const int nLast = std::clamp(nEnd, 0, nPicture - nFirst);
    const int nMiddle = nPicture - nFirst - nLast;
    const int nBeforeEnd = nBoxLength - nLast;  // the space left above the end border

    // The first piece is the start border plus one middle band, cut to the space before the end
    // border. For example, box 100, picture 30 and borders 10 give {0,20,0}, seven middle pieces
    // of 10, then {20,10,90}.
    int nPos = std::min(nFirst + nMiddle, nBeforeEnd);
    if (nPos > 0)
        pieces.push_back({0, nPos, 0});
    else
        nPos = 0;
    if (nMiddle > 0) {
        while (nPos < nBeforeEnd) {
            const int nLength = std::min(nMiddle, nBeforeEnd - nPos);
            pieces.push_back({nFirst, nLength, nPos});
            nPos += nLength;
        }
    }
    // A box shorter than the end border shows only the end border's first pixels, starting at 0.
    const int nEndOffset = std::max(nBeforeEnd, 0);
    const int nEndLength = std::min(nLast, nBoxLength - nEndOffset);
    if (nEndLength > 0) pieces.push_back({nFirst + nMiddle, nEndLength, nEndOffset});
    return pieces;
}

}  // namespace boxpixels
