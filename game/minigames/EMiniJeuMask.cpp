/*
 * Reads a picture file from the data folder while holding the loader's file lock, decodes it into
 * a pixel buffer, and turns its alpha channel into a per-pixel hit mask. Each failure is logged
 * and yields an empty buffer, so the mask built from it is empty as well.
 */
#include "game/minigames/EMiniJeuMask.h"

#include <cstring>
#include <string>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "game/assets/EUtil.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace EMiniJeuHelper {

std::unique_ptr<KImageBuffer> LoadImageBuffer(const char* szName, const char* szExtension) {
    auto lpBuffer = std::make_unique<KImageBuffer>();
    std::string path = std::string("pictures/") + (szName ? szName : "");
    // The extension is added only when the name has no dot anywhere, so "door.png" is left as it
    // is.
    if (path.find('.') == std::string::npos && szExtension && *szExtension) path += std::string(".") + szExtension;
    if (path.size() > 1023) {
        KPlatform::writeLog("EMiniJeuHelper: picture name too long: %.64s...", path.c_str());
        return lpBuffer;
    }
    std::string full = MakeDataPath(path.c_str());
    unsigned char* lpData = nullptr;
    uint32_t nSize = 0;
    bool bRead;
    {
        // The lock is scoped to the read alone, so decoding runs after it is released.
        KScopedLock lock(Loader::_csFile);
        bRead = KResourceRegistry::loadFile(full.c_str(), lpData, nSize);
    }
    if (!bRead) {
        KPlatform::writeLog("EMiniJeuHelper: cannot read %s", path.c_str());
        return lpBuffer;
    }
    if (!lpBuffer->decode(KImageBuffer::getFormatFromFileName(path.c_str()), lpData, nSize)) {
        KPlatform::writeLog("EMiniJeuHelper: cannot decode %s", path.c_str());
        // A failed decode is replaced by a fresh empty buffer, so callers never get a partly
        // decoded one.
        lpBuffer = std::make_unique<KImageBuffer>();
    }
    delete[] lpData;
    return lpBuffer;
}

std::vector<bool> LoadAlphaMask(const char* szName, const char* szExtension) {
    auto lpBuffer = LoadImageBuffer(szName, szExtension);
    size_t n = size_t(lpBuffer->getWidth()) * lpBuffer->getHeight();
    std::vector<bool> mask(n, false);
    const uint32_t* p = lpBuffer->getPixels();
    for (size_t i = 0; i < n; i++) {
        uint8_t bytes[4];
        // Copying the bytes reads the alpha byte at offset 3 whatever the host's byte order.
        std::memcpy(bytes, &p[i], 4);  // R, G, B, A in memory order
        mask[i] = bytes[3] != 0;
    }
    return mask;
}

}  // namespace EMiniJeuHelper
