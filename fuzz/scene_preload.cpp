// Fuzzes the scene preload's records: the input as a scene file read by the picture thread's
// preload (Loader::PreloadNextScene), which asks the picture, sound, music and emitter banks
// for what its records name. No loader thread runs: the requests stay queued, and the banks
// are emptied after each input.
#include <cstddef>
#include <cstdint>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "fuzz/FuzzDataFile.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EMusicBank.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ELoader.h"
#include "game/assets/ThreadLoader.h"
#include "platform/dsound/Hooks.h"
#include "tests/support/RecordingGraphic.h"

namespace {

KGraphic* makePicture() { return new testsupport::RecordingGraphic(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::FuzzDataFile* s_lpScene = nullptr;
    if (!s_lpScene) {
        platform::dsound::hooks::setPullMode(true);
        KResourceRegistry::createFileSystemArchive();
        EImageBank::SetPictureMaker(&makePicture);
        new ELoader;  // the run's loader, for the whole process (no threads are started)
        s_lpScene = new fuzzing::FuzzDataFile("", "fuzz-preload", ".scn");
        std::atexit([] {
            delete s_lpScene;
            s_lpScene = nullptr;
        });
    }
    if (size > (1u << 20) || !s_lpScene->ok() || !s_lpScene->set(data, size)) return 0;
    Loader::Current()._bStarted = true;
    {
        KScopedLock lock(Loader::Current()._csSceneQueue);
        Loader::Current()._strPreloadScene.clear();
    }
    Loader::LoadScene(s_lpScene->name().c_str(), size % 2 == 0);
    Loader::PreloadNextScene();
    EEmitterBank::CleanUp();  // first: its emitters hand their sprites back to the picture bank
    EImageBank::CleanUp();
    ESoundBank::CleanUp();
    EMusicBank::CleanUp();
    KPlatform::clearLog();
    return 0;
}
