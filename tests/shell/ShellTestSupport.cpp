/*
 * Test helpers that read one pixel of a game data picture as opaque ARGB, compare colours within a
 * per-channel tolerance, and search the captured log for messages in order or by prefix.
 */
#include "tests/shell/ShellTestSupport.h"

#include <cstdlib>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "tests/support/TestSupport.h"

namespace shelltest {

uint32_t dataPixel(const std::string& path, int x, int y) {
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    const std::string full = KPlatform::makeDataPath(path.c_str());
    // A failed load or decode returns 0, which callers cannot tell from a transparent black pixel.
    if (!KResourceRegistry::loadFile(full.c_str(), lpData, nSize)) return 0;
    KImageBuffer image;
    // Any ".jpg" in the path selects JPEG; every other path is decoded as PNG.
    const KImageFormat nFormat = path.find(".jpg") != std::string::npos ? K_IMAGE_JPG : K_IMAGE_PNG;
    const bool bOk = image.decode(nFormat, lpData, nSize);
    // The buffer is freed before the decode result is checked, so it is released on both paths.
    delete[] lpData;
    if (!bOk) return 0;
    const uint32_t nPixel = image.getPixels()[static_cast<size_t>(y) * image.getWidth() + x];
    const uint8_t* c = reinterpret_cast<const uint8_t*>(&nPixel);  // R, G, B, A in memory
    // Alpha is forced to opaque: bytes 11 22 33 in memory give 0xFF112233.
    return 0xFF000000u | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
}

bool near(uint32_t a, uint32_t b, int nTolerance) {
    // Shifts 0, 8 and 16 compare blue, green and red; alpha is ignored. For example, 0xFF102030
    // and 0xFF132030 differ by 3 in red and pass the default tolerance.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (std::abs(d) > nTolerance) return false;
    }
    return true;
}

bool logHasInOrder(const std::vector<std::string>& lines) {
    size_t next = 0;
    // Each expected line is matched greedily at its first later occurrence; an empty list is
    // always found.
    for (const std::string& message : testsupport::logMessages())
        if (next < lines.size() && message == lines[next]) next++;
    return next == lines.size();
}

int countLogStarting(const std::string& prefix) {
    int n = 0;
    // rfind with start 0 matches the prefix only at the start of the message.
    for (const std::string& message : testsupport::logMessages()) n += message.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace shelltest
