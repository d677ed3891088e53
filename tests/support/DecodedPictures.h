#pragma once
// How many of a scene's pictures the picture bank holds decoded: a scene no preload has touched
// has none. Header-only, so that the benchmarks share it with the tests.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/KLock.h"
#include "engine/core/KPlatform.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ESceneParser.h"
#include "game/assets/ThreadLoaderGlobals.h"

namespace scenepictures {

struct Decoded {
    int nDecoded = 0;
    int nPictures = 0;
};

// The pictures of the scene file's image objects (read here, not through the preload, which
// would request what it reads), and how many of them are decoded now.
inline Decoded decodedPictures(const std::string& scene) {
    ESceneRecordList records;
    const std::string file = KPlatform::makeDataPath((scene + ".scn").c_str());
    ESceneParser::Parse(file.c_str(), records);
    std::vector<std::string> paths;
    for (const ESceneRecord& record : records) {
        const char* szObject = ESceneParser::GetValueText(record, "object");
        const char* szFile = ESceneParser::GetValueText(record, "file");
        if (!szObject || !szFile || std::string(szObject) != "image") continue;
        const char* szFolder = ESceneParser::GetValueText(record, "basedir");
        std::string path;
        EImageBank::MakePath(szFolder ? szFolder : "pictures/", szFile, "", path);
        paths.push_back(path);
    }
    Decoded result;
    result.nPictures = static_cast<int>(paths.size());
    KScopedLock lock(g_ImageBankLock);
    EImageBank* lpEntry = nullptr;
    for (bool bMore = g_ImageBankList.getFirst(lpEntry); bMore; bMore = g_ImageBankList.getNext(lpEntry))
        if (lpEntry->_bLoaded && std::find(paths.begin(), paths.end(), lpEntry->_szPath) != paths.end())
            result.nDecoded++;
    return result;
}

}  // namespace scenepictures
