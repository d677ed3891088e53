// EScene: the token readers of the scene-file reader.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/KPlatform.h"
#include "engine/core/KTextChars.h"
#include "game/scene/EScene.h"

namespace {

// Values of this many characters or more are not taken.
constexpr size_t kMaxValue = 256;

using ktext::isWhiteSpace;

// Leading blanks, then a sign: where the number starts, and whether it is negative.
const char* skipToNumber(const std::string& text, bool& bNegative) {
    const char* p = text.c_str();
    while (isWhiteSpace(*p)) ++p;
    bNegative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    return p;
}

}  // namespace

bool EScene::GetStringToken(const char* szKey, const std::string& line, std::string& out) {
    const std::string pattern = std::string(szKey ? szKey : "") + ":";
    // The first place the key and its colon occur counts, wherever it stands.
    const size_t nKey = line.find(pattern);
    if (nKey == std::string::npos) {
        out.clear();
        return false;
    }
    const size_t nStart = nKey + pattern.size();
    size_t nEnd = line.find('|', nStart);
    if (nEnd == std::string::npos) nEnd = line.size();
    if (nEnd - nStart >= kMaxValue) {
        KPlatform::writeLog("GetStringToken overflow");
        return false;
    }
    size_t nFrom = nStart, nTo = nEnd;
    while (nFrom < nTo && line[nFrom] == ' ') ++nFrom;
    while (nTo > nFrom && line[nTo - 1] == ' ') --nTo;
    out.assign(line, nFrom, nTo - nFrom);
    return true;
}

int EScene::GetIntToken(const char* szKey, const std::string& line) {
    std::string value;
    if (!GetStringToken(szKey, line, value)) return 0;
    bool bNegative;
    const char* p = skipToNumber(value, bNegative);
    int64_t n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) n = std::min<int64_t>(n * 10 + (*p - '0'), int64_t{INT32_MAX} + 1);
    if (bNegative) n = -n;
    return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

float EScene::GetFloatToken(const char* szKey, const std::string& line, float fDefault) {
    std::string value;
    if (!GetStringToken(szKey, line, value)) return fDefault;
    bool bNegative;
    const char* p = skipToNumber(value, bNegative);
    double f = 0;
    const auto result = std::from_chars(p, p + strlen(p), f, std::chars_format::general);
    // No number reads 0; so does one beyond a float (rather than an infinity or NaN).
    if (result.ec != std::errc() || !std::isfinite(f) || std::fabs(f) > FLT_MAX) return 0;
    return static_cast<float>(bNegative ? -f : f);
}

bool EScene::GetBoolToken(const char* szKey, const std::string& line, bool bDefault) {
    std::string value;
    if (!GetStringToken(szKey, line, value)) return bDefault;
    if (value == "true") return true;
    if (value == "false") return false;
    return bDefault;
}
