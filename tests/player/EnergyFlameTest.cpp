// Energy flames: the flight on the ease-in curve, emission ending on arrival, the list.
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "game/player/EEnergyFlame.h"
#include "tests/player/EmitterTestSupport.h"
#include "tests/support/LoaderTestSupport.h"

namespace {

using emittertest::FakeBank;
using emittertest::ParticleTest;

class EnergyFlame : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // The flame reads its preset from the data, as in the game: from an archive of the
        // test's own, asked before the data folder. The data folder is shared by test programs
        // that run side by side, so nothing is written there; a preset some older build left
        // there is removed, so that a test without the archive finds none.
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(KPlatform::getDataPath()) / EEnergyFlame::kPresetFile, ec);
        data_.emplace();
        data_->add(EEnergyFlame::kPresetFile,
                   "_lpSpriteGraphic flame_sheet.png\n_nSpriteDiv 2\n_fRate 50\n_fLife 0.3\n"
                   "_fLifeMin 0.2\n_nTrailChilds 5\n_fTrailLife 0.5\n");
        data_->mount();
        KPlatform::setCurrentWindow(&window_);
    }
    void TearDown() override {
        ClearEnergyFlames();
        KPlatform::setCurrentWindow(nullptr);
        ParticleTest::TearDown();
        data_.reset();
    }
    // One frame of 10 ms as the director runs it: one logic tick, then drawing.
    static void frame() {
        StepEnergyFlames();
        UpdateEnergyFlames();
    }
    std::optional<scenetest::TestData> data_;
};

float eased(float from, float to, float t) { return from + (to - from) * (1 - std::sin((1 - t) * 3.14159265f / 2)); }

TEST_F(EnergyFlame, PositionsAlongAFourSecondFlight) {
    AddEnergyFlame(100, 100, 500, 300, 4000);
    ASSERT_EQ(g_EnergyFlameList.nCount, 1);
    CreepingSmokeEmitter* emitter = g_EnergyFlameList.lpFirst->_lpEmitter;
    EXPECT_FLOAT_EQ(emitter->_fX, 100);
    EXPECT_FLOAT_EQ(emitter->_fY, 100);
    EXPECT_EQ(FakeBank::requests, std::vector<std::string>{"flame_sheet.png"});
    EXPECT_EQ(FakeBank::uploads, 1);
    for (int ms : {1000, 2000, 3000, 4000}) {
        for (int i = 0; i < 100; ++i) frame();
        float t = ms / 4000.0f;
        EXPECT_NEAR(emitter->_fX, eased(100, 500, t), 0.01) << ms;
        EXPECT_NEAR(emitter->_fY, eased(100, 300, t), 0.01) << ms;
    }
    EXPECT_FLOAT_EQ(emitter->_fX, 500);
    EXPECT_FLOAT_EQ(emitter->_fY, 300);
    EXPECT_NEAR(eased(100, 500, 0.5f), 217.16f, 0.01);  // the figure the flight is known by
}

TEST_F(EnergyFlame, EmissionStopsOnArrivalAndTheFlameGoesWithItsLastParticle) {
    AddEnergyFlame(0, 0, 200, 0, 1000);
    EEnergyFlame* flame = g_EnergyFlameList.lpFirst;
    for (int i = 0; i < 99; ++i) frame();
    EXPECT_FALSE(EnergyFlamesArrived());
    EXPECT_TRUE(flame->_lpEmitter->_bActive);
    EXPECT_GT(flame->_lpEmitter->getParticleCount(), 0);
    EXPECT_EQ(flame->_lpEmitter->getTrailCount(), 0);  // the preset's trails are switched off
    frame();
    EXPECT_TRUE(EnergyFlamesArrived());
    EXPECT_FALSE(flame->_lpEmitter->_bActive);  // stopped in the frame it arrived
    int emitted = flame->_lpEmitter->getEmittedCount();
    int frames = 0;
    while (g_EnergyFlameList.nCount > 0 && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(g_EnergyFlameList.nCount, 0);
    EXPECT_GT(frames, 10);  // its particles faded out first (lives of 0.2 to 0.3 s)
    EXPECT_LE(frames, 32);
    EXPECT_GT(emitted, 40);
}

TEST_F(EnergyFlame, ArrivedWaitsForEveryFlame) {
    EXPECT_TRUE(EnergyFlamesArrived());  // no flames
    AddEnergyFlame(0, 0, 10, 10, 100);
    AddEnergyFlame(0, 0, 10, 10, 300);
    EXPECT_EQ(g_EnergyFlameList.nCount, 2);
    EXPECT_EQ(g_EnergyFlameList.lpFirst->_lpNext, g_EnergyFlameList.lpLast);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(EnergyFlamesArrived());
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(EnergyFlamesArrived());
}

TEST_F(EnergyFlame, AMissingPresetGivesAFlameThatFliesAndShowsNothing) {
    data_.reset();  // the archive with the preset unmounted
    AddEnergyFlame(0, 0, 100, 0, 100);
    EXPECT_TRUE(testsupport::logContains("ESceneParser -- Unable to parse scene:"));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(EnergyFlamesArrived());
    frame();
    EXPECT_EQ(g_EnergyFlameList.nCount, 0);
}

}  // namespace
