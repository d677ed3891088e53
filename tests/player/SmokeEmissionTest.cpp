// The smoke emitter's life cycle: birth steps, the quality factor, fast-forward, trails,
// the spiral, drawing, and what damaged presets do.
#include <cmath>
#include <thread>

#include "tests/player/EmitterTestSupport.h"

namespace {

using emittertest::FakeBank;
using emittertest::ParticleTest;
using testsupport::RecordingBatch;

class SmokeEmission : public ParticleTest {
protected:
    // The ticks (1 = the first after the start) on which particles are born, up to nTicks.
    static std::vector<int> birthTicks(CreepingSmokeEmitter& emitter, int nTicks) {
        std::vector<int> births;
        emitter.Start();
        for (int i = 1; i <= nTicks; ++i) {
            int before = emitter.getEmittedCount();
            tick(emitter);
            for (int k = before; k < emitter.getEmittedCount(); ++k) births.push_back(i);
        }
        return births;
    }
    static constexpr const char* kLongLife = "_fLife 10\n_fLifeMin 10\n";
};

TEST_F(SmokeEmission, BirthStepsAtAFixed10msTickFollowTheQualityFactor) {
    struct Case {
        const char* preset;
        float quality;
        int ticks;
        std::vector<int> births;
    } cases[] = {
        // R = 7: the first tick emits nothing, the second one particle, then one each time
        // the mean rate since the start drops below 7 a second.
        {"_fRate 7\n_fMinRate 7\n", 1, 90, {2, 16, 30, 44, 59, 73, 87}},
        {"_fRate 10\n_fMinRate 4\n", 0.5f, 90, {2, 16, 30, 44, 59, 73, 87}},  // 4 + (10 - 4) x 0.5
        {"_fRate 12\n", 0, 30, {2, 18}},                                       // minimum 6 by default
        {"_fRate 12\n_fMinRate 6\n", 1.5f, 20, {2, 10, 18}},                   // clamped to 1: 12
        {"_fRate 12\n_fMinRate 6\n", -0.5f, 30, {2, 18}},                      // clamped to 0: 6
    };
    for (const Case& c : cases) {
        FakeBank::quality = c.quality;
        auto emitter = makeEmitter(std::string(c.preset) + kLongLife);
        EXPECT_EQ(birthTicks(*emitter, c.ticks), c.births) << c.preset << " at quality " << c.quality;
    }
}

TEST_F(SmokeEmission, ASlowFrameAdvancesEachStepBy1667Hundredths) {
    auto emitter = makeEmitter(kLongLife);
    emitter->Start();
    window_.frameMs = 50;
    tick(*emitter, 2);  // the first step restarts the clock
    float before = emitter->getTime();
    tick(*emitter);
    EXPECT_NEAR(emitter->getTime() - before, 0.01667f, 1e-6);
}

TEST_F(SmokeEmission, FastForwardStartsWithTheSteadyPopulation) {
    auto emitter = makeEmitter("_bFastForward 1\n_fRate 10\n_fLife 1\n_fLifeMin 3\n");
    emitter->Start();
    EXPECT_EQ(emitter->getEmittedCount(), 20);  // 10 a second x a mean life of 2 s
    EXPECT_NEAR(emitter->getTime(), 2.0f, 0.1f);
    EXPECT_GT(emitter->getParticleCount(), 10);
    EXPECT_LE(emitter->getParticleCount(), 20);
}

TEST_F(SmokeEmission, FastForwardThatCannotReachItsCountIsBoundedAndLogged) {
    auto emitter = makeEmitter("_bFastForward 1\n_fRate 10\n_fRateDuration 0.5\n" + std::string(kLongLife));
    emitter->Start();
    EXPECT_LT(emitter->getEmittedCount(), 100);
    EXPECT_TRUE(testsupport::logContains("fast-forward of"));
    EXPECT_TRUE(testsupport::logContains("stopped after 1200 steps"));
}

TEST_F(SmokeEmission, FastForwardEndsWhenThePopulationIsFull) {
    // 400,000 a second for a mean life of 0.6 s: far more than the cap lets live at once.
    auto emitter = makeEmitter("_bFastForward 1\n_fRate 400000\n_fLife 0.8\n_fLifeMin 0.4\n");
    emitter->Start();
    EXPECT_EQ(emitter->getParticleCount(), CreepingSmokeEmitter::kMaxParticles);
    EXPECT_LT(emitter->getTime(), 0.2f);  // a few steps of 1000 births, not 1200 steps
    EXPECT_TRUE(testsupport::logContains("fast-forward of"));
}

TEST_F(SmokeEmission, RateDurationEndsBirthsButNotTheLiving) {
    auto emitter = makeEmitter("_fRate 20\n_fRateDuration 2\n" + std::string(kLongLife));
    window_.frameMs = 1000.0 / 64;
    emitter->Start();
    tick(*emitter, 1 + 2 * 64);
    int emitted = emitter->getEmittedCount();
    EXPECT_NEAR(emitted, 40, 1);
    tick(*emitter, 64);
    EXPECT_EQ(emitter->getEmittedCount(), emitted);
    EXPECT_EQ(emitter->getParticleCount(), emitted);
}

TEST_F(SmokeEmission, AParticleWhoseAgeEqualsItsLifeIsStillSteppedAndDrawn) {
    RecordingBatch* batch = nullptr;
    auto emitter = makeEmitter("_fRate 1\n_fMinRate 1\n_fLife 0.0625\n_fLifeMin 0.0625\n", "", &batch);
    window_.frameMs = 1000.0 / 64;
    emitter->Start();
    tick(*emitter, 2);  // born at the end of the second tick
    ASSERT_EQ(emitter->getParticleCount(), 1);
    tick(*emitter, 4);  // four steps: its age is now exactly its life
    EXPECT_EQ(emitter->getParticles().front().fAge, 0.0625f);
    tick(*emitter);  // stepped once more, since its age does not exceed its life
    EXPECT_EQ(emitter->getParticleCount(), 1);
    batch->clear();
    tick(*emitter);  // drawn, then removed
    EXPECT_EQ(batch->quads.size(), 1u);
    EXPECT_EQ(emitter->getParticleCount(), 0);
}

TEST_F(SmokeEmission, TrailsSpawnEachTrailIntervalAndLiveTheTrailLife) {
    auto emitter = makeEmitter("_fRate 1\n_fMinRate 1\n_nTrailChilds 3\n_fTrailLife 0.4\n" + std::string(kLongLife));
    window_.frameMs = 1000.0 / 64;
    emitter->Start();
    tick(*emitter, 2);
    std::vector<int> spawns;
    for (int i = 1; i <= 30; ++i) {
        int before = emitter->getTrailCount();
        tick(*emitter);
        if (emitter->getTrailCount() > before) spawns.push_back(i);
    }
    // The timer passes 0.4 / (3 + 1) = 0.1 s after 7 steps of 1/64 s, then starts again.
    EXPECT_EQ(spawns, (std::vector<int>{8, 15, 22, 29}));
    for (const CreepingSmokeParticle& t : emitter->getTrails()) {
        EXPECT_TRUE(t.bTrail);
        EXPECT_FLOAT_EQ(t.fLife, 0.4f);
    }
    // The first trail particle is gone once its age passed 0.4 s (26 steps, on tick 33).
    tick(*emitter, 2);
    EXPECT_EQ(emitter->getTrailCount(), 4);
    tick(*emitter);
    EXPECT_EQ(emitter->getTrailCount(), 3);
}

TEST_F(SmokeEmission, SpiralWithoutSpeedBirthsEveryParticleAtOnePoint) {
    auto emitter = makeEmitter("_bSpiral 1\n_fSpiralRadius 0.5\n_fSpiralAnglePower 0\n_fRate 50\n" +
                               std::string(kLongLife));
    emitter->_fX = 300;
    emitter->_fY = 200;
    emitter->_fReScale = 2;
    emitter->Start();
    tick(*emitter, 10);
    ASSERT_GT(emitter->getParticleCount(), 3);
    for (const CreepingSmokeParticle& p : emitter->getParticles()) {
        EXPECT_FLOAT_EQ(p.fBirthX, 300);
        // Drawn centred: the first step takes half the 64-pixel frame off the emission point.
        float x = p.fAge > 0 ? p.fX + 32 : p.fX, y = p.fAge > 0 ? p.fY + 32 : p.fY;
        EXPECT_NEAR(x, 300 + 100, 1e-3);  // 100 x 0.5 x 2 away, at angle 0
        EXPECT_NEAR(y, 200, 1e-3);
    }
}

TEST_F(SmokeEmission, SetupAndDrawing) {
    RecordingBatch* batch = nullptr;
    auto emitter = makeEmitter("_fRed 0.5\n_fGreen 0.25\n_fBlue 0.75\n_fRate 30\n_nTrailChilds 1\n_fTrailLife 0.05\n" +
                                   std::string(kLongLife),
                               "", &batch);
    EXPECT_EQ(FakeBank::requests, std::vector<std::string>{"sheet.png"});
    EXPECT_EQ(FakeBank::keeps, 1);
    EXPECT_EQ(sheet_.tint[0], 0.5f);
    EXPECT_EQ(sheet_.tint[1], 0.25f);
    EXPECT_EQ(sheet_.tint[2], 0.75f);
    EXPECT_EQ(sheet_.tint[3], 1.0f);
    EXPECT_EQ(emitter->getFrameSize(), 64);
    EXPECT_EQ(batch->events, std::vector<std::string>{"alloc 128"});

    emitter->Start();
    tick(*emitter, 20);
    ASSERT_GT(emitter->getTrailCount(), 0);
    batch->clear();
    emitter->Render();
    size_t nTrails = static_cast<size_t>(emitter->getTrailCount()), nAll = nTrails + emitter->getParticleCount();
    ASSERT_EQ(batch->quads.size(), nAll);
    EXPECT_EQ(batch->events, (std::vector<std::string>{"begin", "end"}));
    // Trail particles first, beneath the particles; every frame lies on the sheet.
    auto trail = emitter->getTrails().begin();
    for (size_t i = 0; i < nTrails; ++i, ++trail) EXPECT_EQ(batch->quads[i].x, trail->fX);
    for (const testsupport::BatchQuad& q : batch->quads) {
        EXPECT_EQ(q.picture, &sheet_);
        // Particles born in the last step have not taken their first step yet: no frame, alpha 0.
        if (q.sx2 == 0) {
            EXPECT_EQ(q.opacity, 0);
            continue;
        }
        EXPECT_EQ(q.sx2 - q.sx1, 64);
        EXPECT_GE(q.sx1, 0);
        EXPECT_LE(q.sy2, 256);
    }

    batch->lost = true;
    batch->clear();
    emitter->Render();
    EXPECT_EQ(batch->events.front(), "alloc 128");
    EXPECT_TRUE(testsupport::logHas("Render CreepingSmokeEmitter - Buffers Lost"));
}

TEST_F(SmokeEmission, ClearParticlesKeepsTrailsAndDeletionReleasesTheSheet) {
    auto emitter = makeEmitter("_fRate 30\n_nTrailChilds 1\n_fTrailLife 0.1\n" + std::string(kLongLife));
    emitter->Start();
    tick(*emitter, 20);
    ASSERT_GT(emitter->getTrailCount(), 0);
    int trails = emitter->getTrailCount();
    emitter->ClearParticles();
    EXPECT_EQ(emitter->getParticleCount(), 0);
    EXPECT_EQ(emitter->getTrailCount(), trails);
    EXPECT_EQ(emitter->getEmittedCount(), 0);
    emitter.reset();
    EXPECT_EQ(FakeBank::releases, 1);
    EXPECT_TRUE(testsupport::logHas("Delete CreepingSmokeEmitter - start"));
    EXPECT_TRUE(testsupport::logHas("Delete CreepingSmokeEmitter - delete ok"));
}

TEST_F(SmokeEmission, StartKeepsTheLivingAndRestartsTheCount) {
    auto emitter = makeEmitter(kLongLife);
    emitter->Start();
    tick(*emitter, 40);
    int living = emitter->getParticleCount();
    ASSERT_GT(living, 0);
    emitter->_bActive = false;  // users stop the emission this way
    tick(*emitter, 20);
    EXPECT_EQ(emitter->getParticleCount(), living);
    emitter->Start();
    EXPECT_EQ(emitter->getEmittedCount(), 0);
    EXPECT_EQ(emitter->getParticleCount(), living);
}

// Presets that lack what drawing needs: the emitter neither emits nor draws, and says why.
TEST_F(SmokeEmission, DamagedPresetsGiveAQuietEmitterAndALogLine) {
    struct Case {
        const char* preset;
        const char* log;
    } cases[] = {
        {"_nSpriteDiv 0\n", "sprite division 0 of"},
        {"_nSpriteDiv -3\n", "sprite division -3 of"},
        {"_nSpriteDiv 5000\n", "sprite division 5000 of"},
        {"_lpSpriteGraphic \n", "no sprite sheet in preset"},
    };
    for (const Case& c : cases) {
        testsupport::clearLog();
        RecordingBatch* batch = nullptr;
        auto emitter = makeEmitter(c.preset, "", &batch);
        EXPECT_TRUE(testsupport::logContains(c.log)) << c.preset;
        emitter->Start();
        tick(*emitter, 50);
        EXPECT_EQ(emitter->getParticleCount(), 0) << c.preset;
        EXPECT_TRUE(batch->quads.empty()) << c.preset;
    }
    // A preset with no division at all, read by itself.
    testsupport::clearLog();
    CreepingSmokeEmitter emitter(nullptr);
    emitter.LoadPreset(dir_.write("nodiv.cse", "_lpSpriteGraphic sheet.png\n_fRate 50\n").c_str());
    emitter.LoadSprite(emitter._lpSpriteGraphic, emitter._nSpriteDiv);
    emitter.SetupSprite();
    emitter.Start();
    emitter.Update();
    emitter.Update();
    EXPECT_EQ(emitter.getParticleCount(), 0);
    EXPECT_TRUE(testsupport::logContains("sprite division 0 of"));
}

TEST_F(SmokeEmission, ATextureLimitPastTheSheetIsClampedForParticlesAndTrails) {
    RecordingBatch* batch = nullptr;
    auto emitter = makeEmitter("_fTextureLimit 40\n_fRate 30\n_nTrailChilds 2\n_fTrailLife 0.3\n" +
                                   std::string(kLongLife),
                               "", &batch);
    EXPECT_TRUE(testsupport::logContains("texture limit 40 of"));
    EXPECT_TRUE(testsupport::logContains("clamped to 15, WARNING"));
    emitter->Start();
    tick(*emitter, 60);
    ASSERT_GT(emitter->getTrailCount(), 0);
    for (const CreepingSmokeParticle& t : emitter->getTrails()) {
        EXPECT_EQ(t.fSrcX1, 192);  // frame 15, the one left for trails
        EXPECT_EQ(t.fSrcY1, 192);
    }
    for (const testsupport::BatchQuad& q : batch->quads) EXPECT_LE(q.sy2, 256);
}

TEST_F(SmokeEmission, AHugeRateIsHeldBackWithoutHanging) {
    auto emitter = makeEmitter("_fRate 1e30\n_fMinRate 1e30\n" + std::string(kLongLife));
    emitter->Start();
    tick(*emitter, 3);
    EXPECT_EQ(emitter->getParticleCount(), 2 * CreepingSmokeEmitter::kMaxBirthsPerStep);
    tick(*emitter, 10);
    EXPECT_EQ(emitter->getParticleCount(), CreepingSmokeEmitter::kMaxParticles);
    EXPECT_TRUE(testsupport::logContains("births held back, WARNING"));
}

TEST_F(SmokeEmission, OddValuesNeverDivideByZero) {
    // Zero lives, zero speeds with speed-driven curves, a full fade-in, a trail count whose
    // next value would overflow: every quad stays a number.
    RecordingBatch* batch = nullptr;
    auto emitter = makeEmitter(
        "_fLife 0\n_fLifeMin 0\n_bBlendBySpeed 1\n_bScaleBySpeed 1\n_bTextureBySpeed 1\n_fScaleFadeIn 1\n"
        "_bScaleByAge 1\n_bBlendFadeOut 1\n_nTrailChilds 2147483647\n_fTrailLife 1\n_bForcesFollow 1\n_fVortex 1\n"
        "_fNoise 1\n_fNoiseFreq 0\n_fInherit 1\n",
        "", &batch);
    emitter->Start();
    for (int i = 0; i < 30; ++i) {
        emitter->_fX = static_cast<float>(i % 3);  // moving: the heading is measured
        tick(*emitter);
    }
    ASSERT_FALSE(batch->quads.empty());
    for (const testsupport::BatchQuad& q : batch->quads)
        for (float v : {q.sx1, q.sy1, q.x, q.y, q.angle, q.zoom, q.opacity}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(SmokeEmission, WithoutAPictureBankTheEmitterStaysBlank) {
    g_EmitterHooks.lpPreloadSprite = nullptr;
    RecordingBatch* batch = nullptr;
    auto emitter = makeEmitter(kLongLife, "", &batch);
    EXPECT_TRUE(testsupport::logContains("no picture bank for the sprite sheet sheet.png, ERROR"));
    EXPECT_EQ(emitter->getSpriteGraphic(), nullptr);
    emitter->Start();
    tick(*emitter, 30);
    EXPECT_TRUE(batch->quads.empty());
}

// The emitter loader thread loads one emitter while the main thread runs another.
TEST_F(SmokeEmission, LoadingOnAWorkerThreadWhileAnotherEmitterRuns) {
    auto running = makeEmitter(kLongLife);
    running->Start();
    std::string preset = dir_.write("worker.cse", "_lpSpriteGraphic sheet.png\n_nSpriteDiv 2\n_fRate 30\n");
    std::string path = dir_.write("worker.csa", "0 0 10 0 10 10 0 0 -1 a 0 b 0");
    CreepingSmokeEmitter loaded(nullptr);
    std::thread loader([&] {
        loaded.LoadPreset(preset.c_str());
        loaded.LoadAnimation(path.c_str());
        loaded.LoadSprite(loaded._lpSpriteGraphic, loaded._nSpriteDiv);
    });
    tick(*running, 200);
    loader.join();
    EXPECT_EQ(loaded._nSpriteDiv, 2);
    EXPECT_EQ(loaded.getSpriteGraphic(), &sheet_);
    EXPECT_TRUE(loaded.isFillPolygon());
    EXPECT_GT(running->getParticleCount(), 0);
}

}  // namespace
