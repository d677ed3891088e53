// Fuzzes the mini-games' alpha masks: the input as a picture of the data folder read by
// EMiniJeuHelper::LoadAlphaMask, in a format chosen by the first byte. The mask has one flag
// per pixel of the picture, and none for a picture that does not load.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/KImageBuffer.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "fuzz/FuzzDataFile.h"
#include "game/minigames/EMiniJeuMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kExtensions[] = {".png", ".jpg", ".bmp", ".tga", ".gif"};
    static fuzzing::FuzzDataFile* s_lpFiles[5] = {};
    if (!s_lpFiles[0]) {
        KResourceRegistry::createFileSystemArchive();
        for (int i = 0; i < 5; ++i) s_lpFiles[i] = new fuzzing::FuzzDataFile("pictures", "fuzz-alpha", kExtensions[i]);
        std::atexit([] {
            for (fuzzing::FuzzDataFile*& lpFile : s_lpFiles) {
                delete lpFile;
                lpFile = nullptr;
            }
        });
    }
    if (size < 1 || size > (1u << 20)) return 0;
    const int nFormat = data[0] % 5;
    fuzzing::FuzzDataFile& file = *s_lpFiles[nFormat];
    if (!file.ok() || !file.set(data + 1, size - 1)) return 0;
    const std::string name = file.name() + kExtensions[nFormat];
    const std::vector<bool> mask = EMiniJeuHelper::LoadAlphaMask(name.c_str(), nullptr);
    const std::unique_ptr<KImageBuffer> picture = EMiniJeuHelper::LoadImageBuffer(name.c_str(), nullptr);
    if (mask.size() != static_cast<size_t>(picture->getWidth()) * picture->getHeight()) __builtin_trap();
    KPlatform::clearLog();
    return 0;
}
