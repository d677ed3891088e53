// The emitter bank with the real loader threads: the picture thread preloads the emitters
// of the scenes ahead, the emitter thread loads them, the main thread asks for them, changes
// scenes and purges. Run it under ThreadSanitizer and AddressSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EEmitterBankEntry.h"
#include "game/assets/EImageBank.h"
#include "game/assets/ThreadLoader.h"
#include "platform/system/Dialogs.h"
#include "tests/player/EmitterBankFixture.h"

using namespace emitterbanktest;

namespace {

constexpr int kFrames = 1500;
constexpr int kScenes = 6;
constexpr int kSceneLength = 9;  // frames per scene; the first two fade

std::string sceneName(int n) { return "s" + std::to_string(n); }

bool inBank(CreepingSmokeEmitter* lpEmitter) {
    KScopedLock lock(g_EmitterBankLock);
    EEmitterBankEntry* lpEntry = nullptr;
    for (bool b = g_EmitterBankList.getFirst(lpEntry); b; b = g_EmitterBankList.getNext(lpEntry))
        if (lpEntry->_lpEmitter == lpEmitter) return true;
    return false;
}

TEST_F(EmitterBankTest, ScenesComeAndGoWithTheLoaderThreads) {
    for (int s = 0; s < kScenes; ++s) {
        std::string scene = "object:scene|name:" + sceneName(s) + "\n";
        scene += "object:emitter|type:creepingsmoke|name:smoke|presetfile:particles/smoke.cse|"
                 "animationfile:particles/smoke_path.csa\n";
        scene += "object:emitter|type:creepingsmoke|name:fire|presetfile:particles/fire.cse\n";
        if (s == 0) scene += "object:emitter|type:creepingsmoke|name:gone|presetfile:particles/missing.cse\n";
        scene += "object:zone|name:on|destination:" + sceneName((s + 1) % kScenes) + "\n";
        data.add(sceneName(s) + ".scn", scene);
    }
    data.add("menu.scn", "object:scene|name:menu\n");
    startUp();

    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> boxThreads;
    platform::dialogs::setHandler([&](const platform::dialogs::Request& request) {
        boxThreads.push_back(std::this_thread::get_id());
        return request.defaultButton;
    });
    // Short waits keep the run quick; the threads still take turns as they would.
    Loader::SetPauseHook([](uint32_t) { std::this_thread::sleep_for(std::chrono::microseconds(100)); });
    std::mt19937 random(20240618);
    int nDuplicates = 0;
    std::string current;

    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % kSceneLength == 0) {
            // A scene change: the next scene is preloaded, then its objects take their emitters.
            Loader::SetIndiceScene();
            current = sceneName(static_cast<int>(random() % kScenes));
            Loader::LoadScene(current.c_str(), true);
            BankScene::sceneName = current;
            BankScene::held.clear();
            for (const char* name : {"smoke", "fire"}) {
                const bool bPath = name[0] == 's';
                CreepingSmokeEmitter* lpEmitter = EEmitterBank::getEmitter(
                    (current + name).c_str(), bPath ? "particles/smoke.cse" : "particles/fire.cse",
                    bPath ? "particles/smoke_path.csa" : "", false);
                ASSERT_NE(lpEmitter, nullptr);
                ASSERT_GT(lpEmitter->getFrameSize(), 0);
                ASSERT_TRUE(sheetOf(lpEmitter)->uploaded);
                ASSERT_EQ(sheetOf(lpEmitter)->uploadThread, mainThread);
                BankScene::held.insert(lpEmitter);
            }
            if (current == "s0") {
                CreepingSmokeEmitter* lpGone = EEmitterBank::getEmitter("s0gone", "particles/missing.cse", "", false);
                ASSERT_NE(lpGone, nullptr);
                ASSERT_EQ(lpGone->getFrameSize(), 0);
                BankScene::held.insert(lpGone);
            }
        }
        scenetest::SceneState::fading = frame % kSceneLength < 2;
        if (frame % 100 == 50) {  // a scene object that names other files than the cached entry
            EEmitterBank::getEmitter((current + "fire").c_str(), "particles/smoke.cse", "", false);
            ++nDuplicates;
        }
        for (CreepingSmokeEmitter* lpEmitter : BankScene::held) lpEmitter->Update();
        EEmitterBank::Purge();
        EImageBank::Purge();
        for (CreepingSmokeEmitter* lpEmitter : BankScene::held) ASSERT_TRUE(inBank(lpEmitter));
    }
    Loader::CloseThread();
    platform::dialogs::setHandler(nullptr);

    EXPECT_EQ(static_cast<int>(boxThreads.size()), nDuplicates);
    for (const std::thread::id& thread : boxThreads) EXPECT_EQ(thread, mainThread);
    // Old scenes' emitters were dropped and asked for again.
    EXPECT_GT(scenetest::countLog("EEmitterBank: object deleted: "), kScenes);
    EXPECT_GT(Loader::SceneIndex(), kFrames / kSceneLength - 1);
}

}  // namespace
