// Fuzzes the scene-file reader: any bytes read as a scene file into a scene, whose objects
// are then drawn on a recording window, stepped and pointed at. No data files exist, so
// every picture, sound, font and emitter the file names fails to load. Records that lack a
// required key are left out and a picture sequence without its first frame draws nothing,
// as in the game. Any font name and size is played.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/core/KPlatform.h"
#include "engine/core/KResourceRegistry.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"
#include "game/scene/EObjectContainer.h"
#include "game/assets/EPointer.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirectorNull.h"
#include "game/scene/SceneObjectImage.h"
#include "game/assets/ELoader.h"
#include "game/assets/ThreadLoader.h"
#include "fuzz/FuzzFile.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/StubWindow.h"

namespace {

// A window with a frame time that counts the view changes asked of it.
class RecordingWindow : public testsupport::StubWindow {
public:
    double fFrameTime = 16;
    int nViewChanges = 0;
    double getFrameTime() override { return fFrameTime; }
    void setViewTransform(float, float, float, float, bool) override { ++nViewChanges; }
};

// A director that answers "no" to everything and holds an item when told (the rest as the
// director that does nothing).
class QuietDirector : public ESceneDirectorNull {
public:
    const char* szHandItem = nullptr;
    bool isNarration() override { return false; }
    bool isCutscene() override { return false; }
    bool isSystemCursor() override { return true; }
    bool isVignetteOpen() override { return true; }
    bool isMiniGameOpen() override { return false; }
    const char* getHandItemName() override { return szHandItem; }
    void SetMousePointer(int) override {}
    void SetObjectMousePointer(int) override {}
    void SetMousePointerByName(const char*) override {}
    void GoToScene(const char*, const char*, bool) override {}
    void CloseVignette() override {}
    void SetExitZoom(bool) override {}
    void SetWalkSound(bool) override {}
    void EndLoading() override {}
    void SetUniverseCharacter(const char*) override {}
    void SetUniverseVisited(const char*, bool) override {}
    void PlaySample(const char*) override {}
    void ReleaseHandItem() override {}
    void SayNoEffect() override {}
    const char* GetCompletedItemName(const char*) override { return ""; }
    bool setTravellingItem(const char*, float, float, int, int) override { return true; }
    void EndTravellingItem() override {}
    void VoiceOver(const char*, const char*, const char*, int) override {}
    void PickupItem(const char*, float, float, int) override {}
};

RecordingWindow g_window;
QuietDirector g_director;

KGraphic* makePicture() { return new testsupport::RecordingGraphic(); }

// The loader threads serve the banks; their waits are cut short so that a missing file
// fails at once.
void startOnce() {
    static bool s_bStarted = false;
    if (s_bStarted) return;
    s_bStarted = true;
    KResourceRegistry::createFileSystemArchive();
    Loader::SetPauseHook([](uint32_t) { std::this_thread::sleep_for(std::chrono::microseconds(50)); });
    EImageBank::SetPictureMaker(&makePicture);
    EFontBank::SetFontLoader([](KText*, const char*, const char*) { return false; });
    KPlatform::setCurrentWindow(&g_window);
    // The run's loader, for the whole process: the fuzzer ends it by exiting, its threads
    // still running, and nothing they wait on is destroyed.
    new ELoader;
    Loader::StartThread();
    Loader::Current()._bStarted = true;
}

void pointAt(EScene& scene, float x, float y, bool bClick) {
    EPointer::setPosition(x, y);
    EPointer::SetButton(0, bClick, false);
    scene.Check();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startOnce();
    fuzzing::FuzzFile input(data, size);
    if (!input.ok()) return 0;
    {
        EScene scene(&g_director);
        scene.SetName("fuzz");
        scene.parseSceneFile(input.path());
        for (double fFrame : {16.0, 500.0, 0.0}) {
            g_window.fFrameTime = fFrame;
            scene.Draw();
            for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext)
                if (!lpNode->_lpAnimation && lpNode->getObject()) lpNode->getObject()->Logic();
        }
        // Hover and click on every object, once with an item held.
        for (const char* szItem : {static_cast<const char*>(nullptr), "inv_item"}) {
            g_director.szHandItem = szItem;
            for (EObjectContainerNode* lpNode = g_ObjectContainerList._lpFirst; lpNode; lpNode = lpNode->_lpNext) {
                if (!lpNode->_lpImage) continue;
                scene._szOverObject[0] = 0;
                pointAt(scene, lpNode->_lpImage->GetX() + 1, lpNode->_lpImage->GetY() + 1, true);
            }
            pointAt(scene, -5000, -5000, true);
        }
        g_director.szHandItem = nullptr;
        EObjectContainer::CleanUpScene("fuzz");
    }
    KPlatform::clearLog();
    return 0;
}
