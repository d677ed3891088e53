#include "tests/player/EmitterBankFixture.h"

#include <memory>

#include "game/player/CreepingSmokeEmitter.h"
#include "game/player/EEmitterBank.h"
#include "game/player/EEmitterBankEntry.h"
#include "game/scene/EBankSceneHooks.h"
#include "game/scene/EImageBank.h"
#include "game/scene/ELoaderWorker.h"
#include "game/scene/ThreadLoader.h"

namespace emitterbanktest {

std::set<CreepingSmokeEmitter*> BankScene::held;
std::string BankScene::sceneName;
std::atomic<int> EmitterBankTest::pauses{0};

void BankScene::install() {
    EBankSceneHooks hooks;
    hooks.isTopSceneSettled = [] { return !scenetest::SceneState::fading; };
    hooks.isPictureShown = [](KGraphic* lpPicture) { return scenetest::SceneState::shown.count(lpPicture) > 0; };
    hooks.isEmitterHeld = [](CreepingSmokeEmitter* lpEmitter) { return held.count(lpEmitter) > 0; };
    hooks.currentSceneName = [] { return sceneName.c_str(); };
    SetBankSceneHooks(hooks);
}

namespace {

// The picture thread's worker, run on the test's thread by serveFromPauses.
std::unique_ptr<Loader::LoaderWorker<EImageBank>> g_lpPictureWorker;
bool g_bInPause = false;

void serveOnePause(uint32_t) {
    if (g_bInPause) return;  // the turns' own naps
    ++EmitterBankTest::pauses;
    g_bInPause = true;
    Loader::EmitterTurn();
    g_lpPictureWorker->turn();
    g_bInPause = false;
}

}  // namespace

void EmitterBankTest::SetUp() {
    LoaderTest::SetUp();
    savedHooks_ = g_EmitterHooks;
    EImageBank::SetPictureMaker(&SheetPicture::make);
    BankScene::held.clear();
    BankScene::sceneName = "hall";
    BankScene::install();
    EEmitterBank::ConnectPictureBank();
    pauses = 0;
    data.add("particles/smoke.cse", "_lpSpriteGraphic smoke_sheet.png\n_nSpriteDiv 4\n_fRate 12\n");
    data.add("particles/fire.cse", "_lpSpriteGraphic fire_sheet.png\n_nSpriteDiv 4\n_fRate 40\n");
    data.add("particles/smoke_path.csa", "60 620\n200 600\n340 630\n-1\ndelay 0\nloop 0\n0 0\n90 1\n");
    data.add("particles/nosheet.cse", "_fRate 12\n");
    data.add("particles/lostsheet.cse", "_lpSpriteGraphic lost_sheet.png\n_nSpriteDiv 2\n");
    data.add("pictures/smoke_sheet.png", scenetest::pngBytes(256, 256));
    data.add("pictures/fire_sheet.png", scenetest::pngBytes(128, 128));
}

void EmitterBankTest::TearDown() {
    Loader::SetPauseHook(nullptr);
    if (g_lpPictureWorker) g_lpPictureWorker->releaseUrgent();
    g_lpPictureWorker.reset();
    LoaderTest::TearDown();
    g_EmitterHooks = savedHooks_;
}

void EmitterBankTest::serveFromPauses() {
    g_lpPictureWorker.reset(new Loader::LoaderWorker<EImageBank>{Loader::_lstImageQueue, Loader::_csImageQueue,
                                                                 Loader::_csImageUrgent, Loader::_csSoundUrgent});
    g_lpPictureWorker->bStandsStillForVideos = true;
    g_lpPictureWorker->lpLoad = &Loader::LoadImageEntry;
    Loader::SetPauseHook(&serveOnePause);
}

EEmitterBankEntry* EmitterBankTest::entry(const std::string& name) { return EEmitterBank::FindEntry(name.c_str()); }

int EmitterBankTest::emitterQueueLength() { return Loader::_lstEmitterQueue.getCount(); }

SheetPicture* EmitterBankTest::sheetOf(CreepingSmokeEmitter* lpEmitter) {
    return static_cast<SheetPicture*>(lpEmitter ? lpEmitter->getSpriteGraphic() : nullptr);
}

}  // namespace emitterbanktest
