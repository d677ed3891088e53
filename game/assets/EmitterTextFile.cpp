/*
 * Reads a data file whole into a string under the file lock, then walks that text with one cursor,
 * either by lines or by blank-separated tokens. GetLine and GetToken share the cursor, so a mix of
 * calls goes on from wherever the last one stopped. The two numeric helpers read a float without
 * using the locale and turn a float into an int with no undefined cast.
 */
#include "game/assets/EmitterTextFile.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/KLock.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }
bool isSeparator(char c) { return isLineEnd(c) || c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool EmitterTextFile::ReadWholeFile(const char* szPath, std::string& text, uint32_t nMaxBytes) {
    text.clear();
    unsigned char* lpBuffer = nullptr;
    uint32_t nSize = 0;
    bool bRead;
    {
        KScopedLock fileLock(Loader::_csFile);
        // Only the registry read is locked; a null path skips the read and is logged with an empty
        // name.
        bRead = szPath && KResourceRegistry::loadFile(szPath, lpBuffer, nSize, nMaxBytes, nullptr);
    }
    if (!bRead) {
        KPlatform::writeLog("ESceneParser -- Unable to parse scene: %s", szPath ? szPath : "");
        return false;
    }
    // The buffer is copied and freed here, so the caller owns only the string.
    text.assign(reinterpret_cast<const char*>(lpBuffer), nSize);
    delete[] lpBuffer;
    return true;
}

bool EmitterTextFile::GetLine(std::string_view& line) {
    if (AtEnd()) return false;
    size_t nStart = _nCursor;
    while (_nCursor < _text.size() && !isLineEnd(_text[_nCursor])) ++_nCursor;
    // Example: for "a\r\n\r\nb" the first call gives "a" and leaves the cursor on "b"; the second
    // gives "b"; a third finds the end.
    line = _text.substr(nStart, _nCursor - nStart);
    while (_nCursor < _text.size() && isLineEnd(_text[_nCursor])) ++_nCursor;
    return true;
}

std::string_view EmitterTextFile::GetToken() {
    while (_nCursor < _text.size() && isSeparator(_text[_nCursor])) ++_nCursor;
    size_t nStart = _nCursor;
    while (_nCursor < _text.size() && !isSeparator(_text[_nCursor])) ++_nCursor;
    return _text.substr(nStart, _nCursor - nStart);
}

bool EmitterTextFile::ScanNumber(std::string_view word, float& fValue) {
    const char* p = word.data();
    const char* end = p + word.size();
    bool bNegative = false;
    // The sign is consumed here because from_chars rejects a leading plus; the value is negated at
    // the end instead.
    if (p < end && (*p == '+' || *p == '-')) bNegative = *p++ == '-';
    // A digit, or a point followed by one, must come first: no "inf", "nan" or hex here.
    bool bStartsNumber = p < end && (isDigit(*p) || (*p == '.' && p + 1 < end && isDigit(p[1])));
    if (!bStartsNumber) return false;
    double fRead = 0;
    auto result = std::from_chars(p, end, fRead, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(fRead)) return false;
    if (fRead > FLT_MAX) return false;  // beyond a float: no number rather than infinity
    fValue = static_cast<float>(bNegative ? -fRead : fRead);
    return true;
}

int TruncToInt(float fValue) {
    // Only a NaN compares unequal to itself.
    if (!(fValue == fValue)) return 0;
    // 2147483648.0f is exactly 2^31, one past INT_MAX, so anything strictly between the bounds
    // truncates in range: 3.9f gives 3, -3.9f gives -3.
    if (fValue >= 2147483648.0f) return INT_MAX;
    if (fValue <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(fValue);
}
