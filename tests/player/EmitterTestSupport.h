#pragma once
// Fakes and a fixture shared by the particle tests: a window whose frame time the test sets,
// the picture bank and watchdog hooks pointed at the test; the emitters draw into recording
// batches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EmitterHooks.h"
#include "tests/support/RecordingBatch.h"
#include "tests/support/RecordingGraphic.h"
#include "tests/support/StubWindow.h"
#include "tests/support/TestSupport.h"

namespace emittertest {

using testsupport::RecordingBatch;

// A window whose frame time (milliseconds) the test sets.
class FrameWindow : public testsupport::StubWindow {
public:
    double frameMs = 10;
    double getFrameTime() override { return frameMs; }
};

// The picture bank stand-in: every sprite request gets `sheet`; requests and releases are
// counted, and the watchdog's quality is `quality`.
struct FakeBank {
    static testsupport::RecordingGraphic* sheet;
    static std::vector<std::string> requests;
    static int keeps, releases, uploads;
    static float quality;
    static KGraphic* preload(const char* szName) {
        requests.push_back(szName);
        if (sheet) ++keeps;
        return sheet;
    }
    static void release(KGraphic*) { ++releases; }
    static bool upload(KGraphic*) {
        ++uploads;
        return true;
    }
    static KGraphic* picture(const char* szName, const char* szExtension) {
        requests.push_back(std::string(szName) + "." + szExtension);
        return sheet;
    }
    static float watchdog() { return quality; }
};

// Seeds both generators, connects the fake bank and watchdog, empties the log; undoes the
// hooks afterwards.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_EmitterHooks;
        sheet_.width = sheet_.height = 256;
        FakeBank::sheet = &sheet_;
        FakeBank::requests.clear();
        FakeBank::keeps = FakeBank::releases = FakeBank::uploads = 0;
        FakeBank::quality = 1;
        g_EmitterHooks.lpPreloadSprite = &FakeBank::preload;
        g_EmitterHooks.lpReleaseSprite = &FakeBank::release;
        g_EmitterHooks.lpUploadSprite = &FakeBank::upload;
        g_EmitterHooks.lpGetPicture = &FakeBank::picture;
        g_EmitterHooks.lpEffectQuality = &FakeBank::watchdog;
        KRandom15::seed(7);
        KMersenneTwister::seed(7);
        testsupport::clearLog();
    }
    void TearDown() override {
        g_EmitterHooks = saved_;
        FakeBank::sheet = nullptr;
    }

    // A loaded emitter drawing through `batch`: the preset text (a 4 by 4 sheet of 64-pixel
    // frames unless it says otherwise), an optional path text, the sheet set up, the window
    // at a 10 ms frame time.
    std::unique_ptr<CreepingSmokeEmitter> makeEmitter(const std::string& preset, const std::string& path = "",
                                                      RecordingBatch** lpBatch = nullptr) {
        auto* batch = new RecordingBatch();
        if (lpBatch) *lpBatch = batch;
        auto emitter = std::make_unique<CreepingSmokeEmitter>(batch);
        emitter->_lpWindow = &window_;
        emitter->LoadPreset(dir_.write("preset.cse", "_lpSpriteGraphic sheet.png\n_nSpriteDiv 4\n" + preset).c_str());
        if (!path.empty()) emitter->LoadAnimation(dir_.write("path.csa", path).c_str());
        emitter->LoadSprite(emitter->_lpSpriteGraphic, emitter->_nSpriteDiv);
        emitter->SetupSprite();
        return emitter;
    }
    // One tick the way the scene objects run it: draw (which measures the frame), then step.
    static void tick(CreepingSmokeEmitter& emitter, int n = 1) {
        for (int i = 0; i < n; ++i) {
            emitter.Render();
            emitter.Update();
        }
    }

    testsupport::TempDir dir_;
    FrameWindow window_;
    testsupport::RecordingGraphic sheet_;
    EmitterHooks saved_;
};

inline testsupport::RecordingGraphic* FakeBank::sheet = nullptr;
inline std::vector<std::string> FakeBank::requests;
inline int FakeBank::keeps = 0, FakeBank::releases = 0, FakeBank::uploads = 0;
inline float FakeBank::quality = 1;

}  // namespace emittertest
