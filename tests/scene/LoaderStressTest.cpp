// Many frames of requests while scenes change: the threads, the queues, the purges and the
// preload clean-ups working at once. Run it under ThreadSanitizer and AddressSanitizer.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/KThread.h"
#include "engine/media/KSound.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EEmitterBank.h"
#include "game/assets/EImageBank.h"
#include "game/director/EMusicArranger.h"
#include "game/assets/ESoundBank.h"
#include "game/assets/ThreadLoader.h"
#include "platform/system/Clock.h"
#include "tests/support/LoaderTestSupport.h"

using namespace scenetest;

namespace {

// 3000 frames give 429 scene changes, one every 7th frame from 0 to 2996; the pool sizes bound
// what pick() chooses among.
constexpr int kFrames = 3000;
constexpr int kPictures = 40;
constexpr int kSounds = 12;
constexpr int kScenes = 6;

std::string pictureName(int i) { return "q" + std::to_string(i); }
std::string soundName(int i) { return "t" + std::to_string(i); }
std::string emitterName(int i) { return "e" + std::to_string(i); }
constexpr int kEmitters = 8;

class LoaderStressTest : public LoaderTest {};

TEST_F(LoaderStressTest, RequestsFlowWhileScenesChange) {
    for (int i = 0; i < kPictures; ++i) data.addPicture(pictureName(i) + ".png");
    for (int i = 0; i < kSounds; ++i) data.addSound(soundName(i));
    for (const char* music : {"click", "music_a", "music_b"}) data.addSound(music);
    // Each scene preloads a few pictures and sounds and leads to two others.
    for (int s = 0; s < kScenes; ++s) {
        // Scene s preloads five pictures from q(7s) on, plus sounds t(s) and t(s+5) with ":loop",
        // and has zones to s+1 and s+3, all taken modulo the pool sizes; for s = 2 that is q14 to
        // q18, t2, t7 looping, and zones to s3 and s5.
        std::string scene = "object:scene|name:s" + std::to_string(s) + "|sounddesign:music_a\n";
        scene += "object:preload|files:";
        for (int k = 0; k < 5; ++k) scene += pictureName((s * 7 + k) % kPictures) + ".png,";
        scene += soundName(s % kSounds) + ".ogg," + soundName((s + 5) % kSounds) + ".ogg:loop\n";
        scene += "object:zone|destination:s" + std::to_string((s + 1) % kScenes) + "\n";
        scene += "object:zone|destination:s" + std::to_string((s + 3) % kScenes) + "\n";
        data.add("s" + std::to_string(s) + ".scn", scene);
    }
    data.add("menu.scn", "object:image|file:q0.png\n");
    // Every emitter name shares this one particle file, whose sheet is divided by 2; the
    // frame-size check below relies on that.
    data.add("particles/e.cse", "_lpSpriteGraphic e_sheet.png\n_nSpriteDiv 2\n");
    data.addPicture("e_sheet.png");
    startUp();
    // Counted from here, so pictures made during start-up are left out of the total.
    const int nMadeBefore = DecodingPicture::made();

    platform::clock::ManualClock clock;
    clock.install();
    // Short waits keep the run quick; the threads still take turns as they would.
    Loader::SetPauseHook([](uint32_t) { std::this_thread::sleep_for(std::chrono::microseconds(100)); });
    // A fixed seed makes every run pick the same scenes and names.
    std::mt19937 random(20240617);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto mainThread = std::this_thread::get_id();
    EMusicArranger arranger;

    for (int frame = 0; frame < kFrames; ++frame) {
        clock.advanceMs(16);
        // For frames 1500 to 1559 a video is raised, and it is lowered at 1560; meanwhile the loop
        // asks for no shown pictures and skips the upload and frame-size checks.
        const bool bCinematic = frame >= 1500 && frame < 1560;
        if (frame == 1500) Loader::RaisePlayingVideos();
        if (frame == 1560) Loader::LowerPlayingVideos();
        if (frame % 7 == 0) {  // a scene change, faded out and in over two frames
            Loader::SetIndiceScene();
            Loader::LoadScene(("s" + std::to_string(pick(kScenes))).c_str(), true);
            SceneState::shown.clear();
            if (!bCinematic)
                for (int k = 0; k < 3; ++k) {
                    KGraphic* lpShown =
                        EImageBank::getImage(pictureName(pick(kPictures)).c_str(), "png", false, false, false, "pictures/");
                    ASSERT_NE(lpShown, nullptr);
                    SceneState::shown.insert(lpShown);
                }
        }
        // The first two frames of each seven-frame cycle count as fading.
        SceneState::fading = frame % 7 < 2;
        // The music changes every 200 frames: frames 200, 600 and so on give music_a, and
        // multiples of 400 give music_b.
        if (frame % 200 == 0) arranger.Play(frame % 400 ? "music_a" : "music_b", false);

        // One request per bank every frame keeps the queues busy while scenes change.
        EImageBank::getImage(pictureName(pick(kPictures)).c_str(), "png", true, false, pick(5) == 0, "pictures/");
        ESoundBank::getSound(soundName(pick(kSounds)).c_str(), pick(2) == 0, true, pick(5) == 0);
        EEmitterBank::getEmitter(emitterName(pick(kEmitters)).c_str(), "particles/e.cse", nullptr, true);
        if (frame % 3 == 0) {
            if (!bCinematic) {
                auto* lpPicture = static_cast<DecodingPicture*>(
                    EImageBank::getImage(pictureName(pick(kPictures)).c_str(), "png", false, false, false, "pictures/"));
                ASSERT_NE(lpPicture, nullptr);
                // A picture returned here must already be uploaded on the main thread, while its
                // decode ran on another thread.
                ASSERT_TRUE(lpPicture->uploaded);
                ASSERT_EQ(lpPicture->uploadThread, mainThread);
                ASSERT_NE(lpPicture->decodeThread, mainThread);
            }
            ASSERT_NE(ESoundBank::getSound(soundName(pick(kSounds)).c_str(), pick(2) == 0, false, false), nullptr);
            CreepingSmokeEmitter* lpEmitter =
                EEmitterBank::getEmitter(emitterName(pick(kEmitters)).c_str(), "particles/e.cse", nullptr, false);
            ASSERT_NE(lpEmitter, nullptr);
            if (!bCinematic) { ASSERT_EQ(lpEmitter->getFrameSize(), 2); }  // a 4-pixel sheet of 2 by 2
        }
        if (frame % 500 == 250 && !bCinematic)
            EImageBank::getImage("absent", "png", false, false, false, "pictures/");  // tried, failed, boxed once

        EImageBank::Purge();
        ESoundBank::Purge();
        EEmitterBank::Purge();
        arranger.Update(16);
        // The purges must not drop a picture the current scene shows: each one still has its bank
        // entry.
        for (KGraphic* lpShown : SceneState::shown) ASSERT_NE(EImageBank::getEntryByGraphic(lpShown), nullptr);
    }
    Loader::CloseThread();
    // Pictures were dropped (by the purge or the preload clean-up) and asked for again.
    const int nMade = DecodingPicture::made() - nMadeBefore;
    EXPECT_GT(nMade, kPictures * 2);
    EXPECT_EQ(Loader::PlayingVideos(), 0);
    // With 429 scene changes, the index must pass 3000 / 7 = 428.
    EXPECT_GT(Loader::SceneIndex(), kFrames / 7);
    // Stops the music and gives the arranger one update to act on it.
    arranger.Stop(true);
    arranger.Update(0);
}

}  // namespace
