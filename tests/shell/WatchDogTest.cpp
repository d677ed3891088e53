// The frame-rate watchdog: slots per second, long frames, the quality factor.
#include <gtest/gtest.h>

#include <vector>

#include "game/director/EWatchDog.h"

namespace {

class WatchDog : public ::testing::Test {
protected:
    void SetUp() override { EWatchDog::Reset(); }
    void TearDown() override { EWatchDog::Reset(); }
    // The slots written while frames of that time run for nSeconds watched seconds.
    static std::vector<int> slotsFor(double fFrameMs, int nSeconds) {
        std::vector<int> slots;
        while (static_cast<int>(slots.size()) < nSeconds) {
            const int nBefore = EWatchDog::_nHistoryIndex;
            EWatchDog::EndFrame(fFrameMs);
            if (EWatchDog::_nHistoryIndex != nBefore) slots.push_back(EWatchDog::_nFpsHistory[EWatchDog::_nHistoryIndex]);
        }
        return slots;
    }
};

TEST_F(WatchDog, OffUntilStartedThenEveryFrameCounts) {
    EWatchDog::EndFrame(16.67);
    EXPECT_EQ(EWatchDog::_nFrameCount, 0);
    EWatchDog::Start();
    EXPECT_EQ(EWatchDog::_nFpsHistory[29], 60);
    EWatchDog::_nFpsHistory[0] = 12;
    EWatchDog::Start();  // already on: the ring stays
    EXPECT_EQ(EWatchDog::_nFpsHistory[0], 12);
}

TEST_F(WatchDog, SixtyHertzFramesDropTheirFractionAndFillSixtyOrSixtyOne) {
    EWatchDog::Start();
    EXPECT_EQ(slotsFor(16.67, 6), (std::vector<int>{61, 61, 60, 61, 60, 61}));
    EWatchDog::Reset();
    EWatchDog::Start();
    EXPECT_EQ(slotsFor(33.3, 4), (std::vector<int>{29, 28, 28, 29}));
}

TEST_F(WatchDog, ALongFrameWritesOneSlotAndCarriesTheRest) {
    EWatchDog::Start();
    EWatchDog::EndFrame(16.67);
    EWatchDog::EndFrame(16.67);
    EWatchDog::EndFrame(1500);
    EXPECT_EQ(EWatchDog::_nHistoryIndex, 1);
    EXPECT_EQ(EWatchDog::_nFpsHistory[1], 1);
    EXPECT_EQ(EWatchDog::_nElapsedMs, 532);
    EXPECT_EQ(EWatchDog::_nFrameCount, 0);
}

// One watched second of exactly 25 frames, the carry of 1 ms kept: 26 counted frames, then
// the one that completes the second.
void secondOf25() {
    for (int i = 0; i < 25; i++) EWatchDog::EndFrame(38);
    EWatchDog::EndFrame(49);
    EWatchDog::EndFrame(1);
}

TEST_F(WatchDog, AtASteadyAverageOf25TheQualityFallsUnclampedAndStops) {
    EWatchDog::Start();
    for (int& nFps : EWatchDog::_nFpsHistory) nFps = 25;
    EWatchDog::_nElapsedMs = 1;
    for (int i = 0; i < 29; i++) {
        secondOf25();
        ASSERT_EQ(EWatchDog::_nFpsHistory[EWatchDog::_nHistoryIndex], 25);
        ASSERT_EQ(EWatchDog::_nAverageFps, 25);
    }
    // 29 steps of 0.035 from 1.0: about -0.015, past zero by less than one step.
    EXPECT_NEAR(EWatchDog::_fEffectQuality, 1.0f - 29 * 0.035f, 1e-4f);
    EXPECT_LT(EWatchDog::_fEffectQuality, 0.0f);
    for (int i = 0; i < 3; i++) secondOf25();
    EXPECT_NEAR(EWatchDog::_fEffectQuality, 1.0f - 29 * 0.035f, 1e-4f);
    // At 40 frames a second it climbs back.
    for (int& nFps : EWatchDog::_nFpsHistory) nFps = 40;
    slotsFor(25, 2);
    EXPECT_NEAR(EWatchDog::_fEffectQuality, 1.0f - 27 * 0.035f, 1e-4f);
}

TEST_F(WatchDog, ASceneBuildStopsTheCountAndStartsTheSecondOver) {
    EWatchDog::Start();
    for (int i = 0; i < 10; i++) EWatchDog::EndFrame(16.67);
    EWatchDog::BeginSceneBuild();
    EWatchDog::EndFrame(500);
    EXPECT_EQ(EWatchDog::_nFrameCount, 10);
    EWatchDog::EndSceneBuild();
    EXPECT_EQ(EWatchDog::_nElapsedMs, 0);
    EXPECT_EQ(EWatchDog::_nFrameCount, 1);
}

}  // namespace
