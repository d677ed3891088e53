/*
 * Small shared helpers: data paths as strings or copied into fixed buffers, integer text, parsing
 * an index in brackets, random floats, bounded text copies, and the window's frame time.
 */
#include "game/assets/EUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KWindow.h"

std::string MakeDataPath(const char* szName) {
    // KPlatform's buffer is per thread, so copying it at once is safe on any thread.
    return KPlatform::makeDataPath(szName);
}

char* MakeDataPath(const char* szName, char (&szBuffer)[kMakeDataPathBuffer]) {
    std::string path = MakeDataPath(szName);
    // A longer path is cut so the terminator always fits.
    size_t n = std::min(path.size(), kMakeDataPathBuffer - 1);
    memcpy(szBuffer, path.data(), n);
    szBuffer[n] = 0;
    return szBuffer;
}

std::string IntToString(int n) { return std::to_string(n); }

int ParseIndex(const char* szText) {
    if (!szText) return -1;
    const char* open = strchr(szText, '[');
    // "item[12]" gives 12, while "[12]" gives -1 because the bracket is the first character.
    if (!open || open == szText) return -1;
    const char* close = strchr(open + 1, ']');
    if (!close) return -1;
    char digits[256];
    size_t n = std::min(static_cast<size_t>(close - open - 1), sizeof(digits) - 1);
    memcpy(digits, open + 1, n);
    digits[n] = 0;
    long v = strtol(digits, nullptr, 10);
    // The result is clamped where `long` is wider than `int`.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float RandomFloat(float a, float b) {
    float r = static_cast<float>(KRandom15::next());
    // The generator's value lies in 0 to 32767. For a = 0.5 and b = 1, r = 16384 gives 0.75.
    float result = a + static_cast<float>(r * (b - a) / 32768.0f);
    // Rounding in the addition can reach b when b - a is small beside a; keep [a, b).
    if (b > a && result >= b) result = std::nextafter(b, a);
    return result;
}

void CopySceneText(char* szDest, size_t nSize, const char* szSource) {
    if (nSize == 0) return;
    // `strnlen` stops at nSize - 1, so an unterminated source is never read past the buffer size.
    size_t n = szSource ? strnlen(szSource, nSize - 1) : 0;
    if (n) memcpy(szDest, szSource, n);
    szDest[n] = 0;
}

double SceneFrameTime() {
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    return lpWindow ? lpWindow->getFrameTime() : 0.0;
}
