// EParticleEffect: emission points, the spreading counter, the eight styles' counts and
// motion, drawing.
#include <algorithm>
#include <cmath>

#include "game/player/EParticleEffect.h"
#include "tests/player/EmitterTestSupport.h"

namespace {

using emittertest::FakeBank;
using emittertest::ParticleTest;
using testsupport::RecordingBatch;

class ParticleEffect : public ParticleTest {
protected:
    // An effect at (500, 400) drawing the fake bank's picture through a recording batch.
    std::unique_ptr<EParticleEffect> make(int style, int perEmission, float life = 1) {
        batch_ = new RecordingBatch();
        auto effect = std::make_unique<EParticleEffect>(500.0f, 400.0f, batch_);
        effect->_nStyle = style;
        effect->_nParticlesPerEmission = perEmission;
        effect->_fLife = life;
        EXPECT_TRUE(effect->SetPicture("particule-etoile2"));
        return effect;
    }
    // Frames of 10 ms with one logic tick each, as the game runs at 100 frames a second.
    static void frames(EParticleEffect& effect, int n) {
        for (int i = 0; i < n; ++i) {
            effect.Draw(10);
            effect.Logic();
        }
    }
    RecordingBatch* batch_ = nullptr;
};

TEST_F(ParticleEffect, SourcePoints) {
    struct Case {
        float x1, y1, x2, y2, spacing;
        size_t count;
        float firstX, lastX;
    } cases[] = {
        {160, 250, 860, 250, 10, 70, 160, 850},  // the far end itself is not a point
        {0, 0, 5, 0, 10, 2, 0, 5},               // no point by the spacing: the two ends
        {0, 0, 100, 0, 0, 2, 0, 100},            // spacing 0: the two ends
        {0, 0, 100, 0, -10, 2, 0, 100},
        {173, 720, 218, 720, 5, 9, 173, 213},
        {100, 0, 100, 0, 100, 2, 100, 100},      // a point-sized segment
    };
    for (const Case& c : cases) {
        EParticleEffect effect(0, 0, nullptr);
        effect.AddSource(c.x1, c.y1, c.x2, c.y2, c.spacing);
        const auto& points = effect.getSources().back().lstPoints;
        ASSERT_EQ(points.size(), c.count) << c.x1 << ".." << c.x2 << " every " << c.spacing;
        EXPECT_FLOAT_EQ(points.front().fX, c.firstX);
        EXPECT_FLOAT_EQ(points.back().fX, c.lastX);
    }
    EParticleEffect effect(0, 0, nullptr);
    effect.AddSource(0, 0, 1e30f, 0, 1);
    EXPECT_EQ(effect.getSources().back().lstPoints.size(), size_t{EParticleEffect::kMaxPointsPerSegment});
    EXPECT_TRUE(testsupport::logContains("EParticleEffect -- segment of"));
}

TEST_F(ParticleEffect, FireSpreadsAlongItsSegmentsOverTwoSeconds) {
    auto effect = make(EPARTICLE_FIRE, 2, 1);
    effect->AddSource(0, 400, 1000, 400, 10);  // 100 points, x = 0, 10, ..., 990
    effect->Start();
    effect->Draw(500);
    // 80 x (1 - sin(0.75 x pi/2)), about 6.1: points 0 to 6 burn.
    EXPECT_NEAR(effect->getCounterValue(), 80 * (1 - std::sin(0.75 * 3.14159265 / 2)), 1e-3);
    EXPECT_EQ(effect->getParticleCount(), 7 * 2);
    effect->Draw(1500);
    EXPECT_FLOAT_EQ(effect->getCounterValue(), 80);
    EXPECT_EQ(effect->getParticleCount(), 7 * 2 + 80 * 2);
    for (const EParticleEffect::Particle& p : effect->getParticles()) EXPECT_LE(p.fX, 790 + 2);  // never the last 20
}

// After many frames each style holds between n x (shortest life - 1) and n x (longest life - 1)
// particles, the lives in ticks following from the style's age limit and rates.
TEST_F(ParticleEffect, CountsOverTimeForTheStyles) {
    struct Case {
        int style;
        int perEmission;
        bool segments;
        int shortest, longest;  // life in ticks
    } cases[] = {
        {EPARTICLE_FIRE, 2, false, 10, 100},     // age 1 at 0.01..0.11 a tick
        {EPARTICLE_BURST_UP, 1, false, 50, 100}, // 0.01..0.02
        {EPARTICLE_BURST, 3, false, 50, 100},
        {EPARTICLE_SPARKLE, 1, false, 67, 200},  // 0.005..0.015
        {EPARTICLE_TIP, 2, true, 2, 20},         // age 0.2 at 0.01..0.11
    };
    for (const Case& c : cases) {
        auto effect = make(c.style, c.perEmission);
        if (c.segments) effect->AddSource(100, 100, 300, 100, 10);
        effect->Start();
        frames(*effect, 2 * c.longest + 10);
        // One tick of slack either way for the rounding of the summed ages.
        EXPECT_GE(effect->getParticleCount(), c.perEmission * (c.shortest - 2)) << "style " << c.style;
        EXPECT_LE(effect->getParticleCount(), c.perEmission * c.longest) << "style " << c.style;
    }
}

TEST_F(ParticleEffect, TipEmitsNothingWhileTheCounterIsZeroThenAtTheLastReachedPoint) {
    auto effect = make(EPARTICLE_TIP, 1);
    effect->AddSource(100, 100, 300, 100, 10);
    effect->Start();
    effect->Draw(0);  // the counter starts from 0
    EXPECT_EQ(effect->getParticleCount(), 0);
    effect->Draw(4000);  // counter 80: the last of the 20 points
    ASSERT_EQ(effect->getParticleCount(), 1);
    EXPECT_NEAR(effect->getParticles().front().fX, 290, 1.5f);
}

TEST_F(ParticleEffect, FountainMovesOnTheSecondTickThenEverySeventh) {
    auto effect = make(EPARTICLE_FOUNTAIN, 1);
    effect->Start();
    while (effect->getParticleCount() == 0) effect->Draw(10);  // emits when f > 0.96
    std::vector<int> moving;
    float y = effect->getParticles().front().fY;
    for (int tick = 1; tick <= 16; ++tick) {
        effect->Logic();
        if (effect->getParticleCount() == 0) break;
        if (effect->getParticles().front().fY != y) moving.push_back(tick);
        y = effect->getParticles().front().fY;
    }
    EXPECT_EQ(moving, (std::vector<int>{2, 9, 16}));
}

TEST_F(ParticleEffect, SparkleFadesByItsRateEachTick) {
    auto effect = make(EPARTICLE_SPARKLE, 1);
    effect->Start();
    effect->Draw(10);
    ASSERT_EQ(effect->getParticleCount(), 1);
    EParticleEffect::Particle born = effect->getParticles().front();
    EXPECT_GE(born.fZoom, 1);
    EXPECT_LT(born.fZoom, 2);
    int ticks = 0;
    effect->_bRunning = false;
    while (effect->getParticleCount() > 0) {
        const EParticleEffect::Particle p = effect->getParticles().front();
        effect->Logic();
        ++ticks;
        if (effect->getParticleCount() > 0) {
            EXPECT_NEAR(effect->getParticles().front().fAlpha, p.fAlpha - p.fRate, 1e-6);
        }
    }
    EXPECT_NEAR(ticks, 1 / born.fRate, 1.0);  // age 1 at its rate a tick
    EXPECT_GE(ticks, 67);
    EXPECT_LE(ticks, 200);
}

TEST_F(ParticleEffect, FlakesLiveOnAfterTheEmissionEndsThenTheEffectStaysEmpty) {
    auto effect = make(EPARTICLE_FLAKE, 2);
    effect->AddSource(160, 250, 860, 250, 10);
    effect->Start();
    frames(*effect, 200);
    ASSERT_GT(effect->getParticleCount(), 0);
    float youngest = 4;
    for (const EParticleEffect::Particle& p : effect->getParticles()) {
        EXPECT_LT(p.fY, 251);  // born up to 20 pixels above the line, drifting upwards
        youngest = std::min(youngest, p.fAge);
    }
    effect->_bRunning = false;
    int ticks = 0;
    while (effect->getParticleCount() > 0 && ticks < 1000) {
        frames(*effect, 1);
        ++ticks;
    }
    EXPECT_NEAR(ticks, (4 - youngest) / 0.01f, 2);  // age 4 at 0.01 a tick
    frames(*effect, 50);
    EXPECT_EQ(effect->getParticleCount(), 0);
}

TEST_F(ParticleEffect, GlintComesAloneAndNotBeforeFourSeconds) {
    auto effect = make(EPARTICLE_GLINT, 1);
    effect->Start();
    int first = -1, most = 0;
    for (int frame = 1; frame <= 3000; ++frame) {
        frames(*effect, 1);
        most = std::max(most, effect->getParticleCount());
        if (first < 0 && effect->getParticleCount() > 0) first = frame;
    }
    EXPECT_GE(first, 400);
    EXPECT_EQ(most, 1);
}

TEST_F(ParticleEffect, DrawingPlacesEachPictureOnItsCentre) {
    sheet_.width = 32;
    sheet_.height = 16;
    auto effect = make(EPARTICLE_SPARKLE, 3);
    effect->Start();
    effect->Draw(10);
    EXPECT_EQ(sheet_.blendMode, K_BLEND_ADDITIVE);
    ASSERT_EQ(batch_->quads.size(), 3u);
    auto p = effect->getParticles().begin();
    for (const testsupport::BatchQuad& q : batch_->quads) {
        EXPECT_EQ(q.sx2, 32);
        EXPECT_EQ(q.sy2, 16);
        EXPECT_FLOAT_EQ(q.x, p->fX - 16);
        EXPECT_FLOAT_EQ(q.y, p->fY - 8);
        EXPECT_EQ(q.zoom, p->fZoom);
        EXPECT_EQ(q.opacity, p->fAlpha);
        EXPECT_EQ(q.angle, 0);
        ++p;
    }
    effect->Stop();
    EXPECT_EQ(effect->getParticleCount(), 0);
    batch_->clear();
    effect->Draw(10);
    EXPECT_TRUE(batch_->quads.empty());

    sheet_.blendMode = -1;
    auto flakes = make(EPARTICLE_FLAKE, 1);
    flakes->Start();
    flakes->Draw(10);
    EXPECT_EQ(sheet_.blendMode, -1);  // flakes and glints keep the picture's own blending
}

TEST_F(ParticleEffect, SetPictureAsksTheBankForAPng) {
    auto effect = make(EPARTICLE_FIRE, 1);
    EXPECT_EQ(FakeBank::requests.back(), "particule-etoile2.png");
    FakeBank::sheet = nullptr;
    EXPECT_FALSE(effect->SetPicture("missing"));
    effect->Start();
    batch_->clear();
    effect->Draw(10);
    EXPECT_EQ(batch_->quads.size(), 1u);  // the earlier picture stays
}

}  // namespace
