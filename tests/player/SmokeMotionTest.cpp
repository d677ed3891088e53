// One step of one smoke particle: motion, drawn angle, sheet frame, zoom and alpha.
#include <cmath>
#include <limits>

#include "tests/player/EmitterTestSupport.h"

namespace {

using emittertest::ParticleTest;

// Pi in radians as a float; the cases use it for quarter and half turns of wind angle, direction
// and heading.
constexpr float kPi = 3.14159265f;

// Runs single particles through emitter_.UpdateParticle, with no preset, sheet or Start. Each case
// edits only the fields it tests on a copy from grown().
class SmokeMotion : public ParticleTest {
protected:
    // A grown particle (its birth step done) at rest at (100, 100) on a 4 by 4 sheet of
    // 64-pixel frames, life 1 s, no forces, flat curves.
    static CreepingSmokeParticle grown(float fAge) {
        // Life 1 s makes the age equal to the fraction of life, so the ages passed in read
        // directly as t in the curve cases.
        CreepingSmokeParticle p;
        p.fX = p.fY = 100;
        p.fBirthX = p.fBirthY = 100;
        p.fAge = fAge;
        p.fLife = 1;
        p.fMass = 1;
        // A 4 by 4 division of 64-pixel frames gives 16 frames on a 256-pixel sheet; the sheet
        // tests read source rectangles in these units.
        p.nSpriteDiv = 4;
        p.nFrameCount = 16;
        p.nFrameSize = 64;
        p.fOpacity = 1;
        p.fZoom = p.fScaleTarget = p.fScaleMin = 1;
        // Past the birth step this field holds the noise period, as the noise test shows. An
        // infinite period keeps the noise timer from ever passing it.
        p.fNoiseFreq = std::numeric_limits<float>::infinity();
        return p;
    }
    // Where the particle lands after one step of 10 ms.
    std::pair<float, float> displacement(CreepingSmokeParticle p) {
        float x = p.fX, y = p.fY;
        emitter_.UpdateParticle(p, 0.01f);
        return {p.fX - x, p.fY - y};
    }
    CreepingSmokeEmitter emitter_{nullptr};
};

// Age 0 marks the birth step. It shifts the particle half a frame up and left to centre it, sets
// the speed from the birth speed and moves nothing. The next 10 ms step then moves it 4.95, which
// is 5 less 1 %.
TEST_F(SmokeMotion, FrictionMovesNothingInTheBirthStepThenBrakes) {
    CreepingSmokeParticle p = grown(0);
    p.fBirthSpeed = 5;
    p.fFriction = 0.01f;
    // A direction of 0 sends the particle toward +y.
    p.fDirection = 0;  // straight down the screen
    p.fHalfFrame = 32;
    emitter_.UpdateParticle(p, 0.01f);
    EXPECT_FLOAT_EQ(p.fX, 68);  // drawn centred on its point: half a frame off, no motion
    EXPECT_FLOAT_EQ(p.fY, 68);
    EXPECT_FLOAT_EQ(p.fSpeed, 5);
    float y = p.fY;
    emitter_.UpdateParticle(p, 0.01f);
    EXPECT_NEAR(p.fY - y, 4.95f, 1e-5);
    EXPECT_FLOAT_EQ(p.fX, 68);
    EXPECT_NEAR(p.fFriction, 0.01f / (1.01f * 1.01f), 1e-7);  // braking fades with age
}

TEST_F(SmokeMotion, Forces) {
    struct Case {
        const char* name;
        void (*setUp)(CreepingSmokeParticle&);
        float dx, dy;
    } cases[] = {
        {"gravity 0.1 at age 0.5", [](CreepingSmokeParticle& p) { p.fGravity = 0.1f, p.fAge = 0.5f; }, 0, 0.025f},
        {"gravity below 0 does nothing", [](CreepingSmokeParticle& p) { p.fGravity = -1; }, 0, 0},
        {"wind 2 at angle 0 past its delay",
         [](CreepingSmokeParticle& p) { p.fWind = 2, p.fWindDelay = 0.2f, p.fAge = 0.5f; }, 0, -2},
        {"wind before its delay", [](CreepingSmokeParticle& p) { p.fWind = 2, p.fWindDelay = 0.6f, p.fAge = 0.5f; },
         0, 0},
        {"wind blowing right",
         [](CreepingSmokeParticle& p) { p.fWind = 2, p.fWindAngle = kPi / 2, p.fAge = 0.5f; }, 2, 0},
        {"vortex turns about the birth point",
         [](CreepingSmokeParticle& p) { p.fVortex = 0.5f, p.fX = 110; }, 0, 10 * 0.5f * 0.01f},
        {"speed along the direction with the inherited heading",
         [](CreepingSmokeParticle& p) {
             // Zero friction keeps the speed at 2, so the whole displacement is the 2 px along the
             // turned direction.
             p.fSpeed = p.fBirthSpeed = 2, p.fFriction = 0;
             p.fDirection = 0, p.fHeading = kPi, p.fInherit = 0.5f;  // a = pi/2: to the right
         },
         2, 0},
        {"speed-stop", [](CreepingSmokeParticle& p) { p.fSpeed = p.fBirthSpeed = 2, p.bSpeedStop = true; }, 0, 0},
        {"a trail particle scales its displacement",
         [](CreepingSmokeParticle& p) { p.bTrail = true, p.fInherit = 0.5f, p.fGravity = 1, p.fAge = 1; }, 0, 0.5f},
    };
    // Tolerance 1e-5 absorbs float rounding. The gravity case, 0.1 at age 0.5, expects 0.025,
    // which is 0.1 × 0.5².
    for (const Case& c : cases) {
        CreepingSmokeParticle p = grown(0.25f);
        c.setUp(p);
        auto [dx, dy] = displacement(p);
        EXPECT_NEAR(dx, c.dx, 1e-5) << c.name;
        EXPECT_NEAR(dy, c.dy, 1e-5) << c.name;
    }
}

// The period is 0.125 s. The test checks that the angle holds while the timer is at or below the
// period and changes once it is past.
TEST_F(SmokeMotion, NoiseWandersWithinItsAngleAndRedrawsEachPeriod) {
    // 1/64 is exact in binary, so the summed timer lands on 0.125 with no rounding either side of
    // the boundary.
    constexpr float dt = 1.0f / 64;  // exact steps: the timer meets the period exactly
    CreepingSmokeParticle p = grown(0);
    p.fNoise = 1;
    p.fNoiseFreq = 8;  // turned into a period of 0.125 s by the birth step
    p.fNoiseAngleMax = 0.3f;
    emitter_.UpdateParticle(p, dt);
    EXPECT_FLOAT_EQ(p.fNoiseFreq, 0.125f);
    EXPECT_LE(std::fabs(p.fNoiseAngle), 0.3f);
    float angle = p.fNoiseAngle;
    for (int i = 0; i < 9; ++i) emitter_.UpdateParticle(p, dt);  // timer up to the period: same angle
    EXPECT_EQ(p.fNoiseAngle, angle);
    emitter_.UpdateParticle(p, dt);  // timer past the period: a new angle, the timer restarts
    EXPECT_NE(p.fNoiseAngle, angle);
    EXPECT_LE(std::fabs(p.fNoiseAngle), 0.3f);
    // After a redraw the timer restarts at one step's time, not at zero.
    EXPECT_FLOAT_EQ(p.fNoiseTimer, dt);
}

// Angles come out in degrees; 57.2957763671875 is 180/π as a float. Each case is stepped from age
// 0.5.
TEST_F(SmokeMotion, DrawnAngle) {
    struct Case {
        const char* name;
        void (*setUp)(CreepingSmokeParticle&);
        float angle;
    } cases[] = {
        {"faces its motion down", [](CreepingSmokeParticle& p) { p.bForcesFollow = true, p.fGravity = 1; }, 0},
        {"faces its motion up", [](CreepingSmokeParticle& p) { p.bForcesFollow = true, p.fWind = 1; }, -180},
        {"faces its motion right",
         [](CreepingSmokeParticle& p) { p.bForcesFollow = true, p.fWind = 1, p.fWindAngle = kPi / 2; }, 90},
        {"keeps its angle when it does not move",
         [](CreepingSmokeParticle& p) { p.bForcesFollow = true, p.fAngle = 33; }, 33},
        {"a trail keeps its angle",
         [](CreepingSmokeParticle& p) { p.bForcesFollow = true, p.bTrail = true, p.fAngle = 12, p.fGravity = 1; }, 12},
        {"twirl turns the direction by its sense",
         [](CreepingSmokeParticle& p) {
             // Twirl 0.5 × 0.2 gives 0.1 rad, which the true spin sense keeps positive.
             p.fTwirl = 0.5f, p.fTwirlMin = p.fTwirlMax = 0.2f, p.bSpinSense = true;
         },
         0.1f * 57.2957763671875f},
        {"buoyancy turns the sprite as well",
         [](CreepingSmokeParticle& p) {
             // A false sense turns the twirl into −0.1 rad, and buoyancy 2 adds a further −0.4 rad
             // to the drawn angle.
             p.fTwirl = 0.5f, p.fTwirlMin = p.fTwirlMax = 0.2f, p.fBuoyancy = 2, p.bSpinSense = false;
         },
         (-0.1f - 0.4f) * 57.2957763671875f},
    };
    for (const Case& c : cases) {
        CreepingSmokeParticle p = grown(0.5f);
        c.setUp(p);
        emitter_.UpdateParticle(p, 0.01f);
        EXPECT_NEAR(p.fAngle, c.angle, 1e-3) << c.name;
    }
    // On the birth step forces-follow takes spin plus direction: 0.25 + 0.5 = 0.75 rad.
    CreepingSmokeParticle birth = grown(0);
    birth.bForcesFollow = true;
    birth.fSpin = 0.25f, birth.fDirection = 0.5f;
    emitter_.UpdateParticle(birth, 0.01f);
    EXPECT_NEAR(birth.fAngle, 0.75f * 57.2957763671875f, 1e-3);
}

// Frame index on a 4 by 4 sheet of 64-pixel frames: (column, row) of the source rectangle.
TEST_F(SmokeMotion, SheetFrames) {
    struct Case {
        const char* name;
        void (*setUp)(CreepingSmokeParticle&);
        float age;
        int column, row;
    } cases[] = {
        {"t 0.5 gives frame 8", [](CreepingSmokeParticle&) {}, 0.5f, 0, 2},
        {"t 0 gives frame 0", [](CreepingSmokeParticle&) {}, 0.001f, 0, 0},
        {"t 1 stays on the last frame", [](CreepingSmokeParticle&) {}, 1.0f, 3, 3},
        {"past the life: still the last frame", [](CreepingSmokeParticle&) {}, 1.5f, 3, 3},
        {"limit 4: a particle cycles through 0..3 (t 0.3: 4 mod 4)",
         [](CreepingSmokeParticle& p) { p.nTextureLimit = 4; }, 0.3f, 0, 0},
        {"limit 4: t 0.45 gives 7 mod 4", [](CreepingSmokeParticle& p) { p.nTextureLimit = 4; }, 0.45f, 3, 0},
        {"limit 4: a trail uses 4..15 (t 0.3: 4 mod 12 + 4)",
         [](CreepingSmokeParticle& p) { p.nTextureLimit = 4, p.bTrail = true; }, 0.3f, 0, 2},
        {"texture rate: 2 cycles a second from offset 0.25",
         [](CreepingSmokeParticle& p) { p.bTextureRate = true, p.fTextureRate = 2, p.fTextureOffset = 0.25f; },
         0.5f, 0, 1},  // f = 1.25: frame floor(0.25 x 16) = 4
        {"by speed: half the birth speed",
         [](CreepingSmokeParticle& p) {
             // Speed 1 of birth speed 2 gives t 0.5, the same frame 8 as the age case; zero
             // friction keeps that ratio through the step.
             p.bTextureBySpeed = true, p.fSpeed = 1, p.fBirthSpeed = 2, p.fFriction = 0;
         },
         0.1f, 0, 2},
        {"rotate: -90 degrees shows frame 12 unturned",
         [](CreepingSmokeParticle& p) { p.bTextureRotate = true, p.fDirection = -kPi / 2; }, 0.1f, 0, 3},
    };
    // Every source rectangle must start on a 64-pixel grid and be one frame wide.
    for (const Case& c : cases) {
        CreepingSmokeParticle p = grown(c.age);
        c.setUp(p);
        emitter_.UpdateParticle(p, 0.01f);
        EXPECT_EQ(p.fSrcX1, c.column * 64.0f) << c.name;
        EXPECT_EQ(p.fSrcY1, c.row * 64.0f) << c.name;
        EXPECT_EQ(p.fSrcX2 - p.fSrcX1, 64) << c.name;
        // When the frame carries the rotation, the drawn angle must be 0 so the sprite is not
        // turned twice.
        if (p.bTextureRotate) {
            EXPECT_EQ(p.fAngle, 0) << c.name;
        }
    }
}

// With fade-in 0.2, t 0.1 is halfway in, giving 0.8 × 0.5 = 0.4. Past the fade-in, the by-age case
// at t 0.6 is (0.6 − 0.2)/(1 − 0.2) = 0.5 of the way down, also 0.4. The smooth ramps use √0.5 ≈
// 0.7071.
TEST_F(SmokeMotion, AlphaCurves) {
    struct Case {
        const char* name;
        void (*setUp)(CreepingSmokeParticle&);
        float t, alpha;
    } cases[] = {
        // Fade-in 0.2 with fade-out, straight ramps, opacity 0.8.
        {"fade-in start", [](CreepingSmokeParticle& p) { p.fBlendFadeIn = 0.2f, p.bBlendFadeOut = true; }, 0.1f, 0.4f},
        {"fade-in held", [](CreepingSmokeParticle& p) { p.fBlendFadeIn = 0.2f, p.bBlendFadeOut = true; }, 0.5f, 0.8f},
        {"fade-out", [](CreepingSmokeParticle& p) { p.fBlendFadeIn = 0.2f, p.bBlendFadeOut = true; }, 0.9f, 0.4f},
        {"smooth fade-in",
         [](CreepingSmokeParticle& p) { p.fBlendFadeIn = 0.2f, p.bBlendSmooth = true; }, 0.1f, 0.8f * 0.70710677f},
        {"by age after the fade-in",
         [](CreepingSmokeParticle& p) { p.fBlendFadeIn = 0.2f, p.bBlendByAge = true; }, 0.6f, 0.4f},
        {"by age, smooth", [](CreepingSmokeParticle& p) { p.bBlendByAge = true, p.bBlendSmooth = true; }, 0.5f,
         0.8f * (1 - 0.70710677f)},
        {"by age with a fade-in of the whole life (no division by zero)",
         [](CreepingSmokeParticle& p) { p.fBlendFadeIn = 1, p.bBlendByAge = true; }, 1.0f, 0.0f},
        {"by speed", [](CreepingSmokeParticle& p) { p.bBlendBySpeed = true, p.fSpeed = 1, p.fBirthSpeed = 4; }, 0.5f,
         0.2f},
        {"inverted", [](CreepingSmokeParticle& p) { p.fBlendFadeIn = 0.2f, p.bBlendInvert = true; }, 0.1f, 0.4f},
        {"flat", [](CreepingSmokeParticle&) {}, 0.5f, 0.8f},
    };
    // Zero friction keeps fSpeed fixed during the step, so the speed cases see exactly the ratio
    // they set, here 1/4 × 0.8 = 0.2.
    for (const Case& c : cases) {
        CreepingSmokeParticle p = grown(c.t);
        p.fOpacity = 0.8f;
        p.fFriction = 0;
        c.setUp(p);
        emitter_.UpdateParticle(p, 0.01f);
        EXPECT_NEAR(p.fAlpha, c.alpha, 1e-5) << c.name;
    }
}

// The zoom runs between the minimum 1 and the target 3. For example, growing at t 0.125 over a
// fade-in of 0.25 is half done: 1 + 2 × 0.5 = 2. Shrinking at t 0.625 gives (0.625 − 0.25)/0.75 =
// 0.5: 3 − 2 × 0.5 = 2.
TEST_F(SmokeMotion, ZoomCurves) {
    struct Case {
        const char* name;
        void (*setUp)(CreepingSmokeParticle&);
        float t, zoom;
    } cases[] = {
        // Target 3, minimum 1.
        {"flat", [](CreepingSmokeParticle&) {}, 0.5f, 3},
        {"grow over a quarter", [](CreepingSmokeParticle& p) { p.fScaleFadeIn = 0.25f; }, 0.125f, 2},
        {"grow, smooth", [](CreepingSmokeParticle& p) { p.fScaleFadeIn = 0.25f, p.bScaleSmooth = true; }, 0.125f,
         1 + 2 * 0.70710677f},
        {"shrink by age", [](CreepingSmokeParticle& p) { p.fScaleFadeIn = 0.25f, p.bScaleByAge = true; }, 0.625f, 2},
        {"inverted", [](CreepingSmokeParticle& p) { p.fScaleFadeIn = 0.25f, p.bScaleInvert = true; }, 0.125f, 2.5f},
        {"by speed", [](CreepingSmokeParticle& p) { p.bScaleBySpeed = true, p.fSpeed = 1, p.fBirthSpeed = 2; }, 0.5f,
         2},
    };
    for (const Case& c : cases) {
        CreepingSmokeParticle p = grown(c.t);
        p.fScaleTarget = 3;
        p.fScaleMin = 1;
        p.fFriction = 0;
        c.setUp(p);
        emitter_.UpdateParticle(p, 0.01f);
        EXPECT_NEAR(p.fZoom, c.zoom, 1e-5) << c.name;
    }
}

TEST_F(SmokeMotion, ATrailSpawnedAtHalfLifeShrinksFromThere) {
    CreepingSmokeParticle t = grown(0);
    t.bTrail = true;
    t.fTrailPhase = 0.5f;
    t.bScaleByAge = true;
    t.fScaleTarget = 3;
    t.fScaleMin = 1;
    emitter_.UpdateParticle(t, 0.01f);
    EXPECT_NEAR(t.fZoom, 2, 1e-5);  // t = 0.5 at its birth, not 0
    EXPECT_FLOAT_EQ(t.fX, 100);     // and no centring: it took its parent's corner
}

// With bScaleRandom the birth step draws the target from [fScaleMin, fZoom), here [1, 3). It
// starts the age and trail timer at the step's 0.02 s instead of 0.
TEST_F(SmokeMotion, BirthStepDrawsTheScaleTargetWhenAskedAndSetsTheClocks) {
    CreepingSmokeParticle p = grown(0);
    p.bScaleRandom = true;
    p.fZoom = 3;
    p.fScaleMin = 1;
    emitter_.UpdateParticle(p, 0.02f);
    EXPECT_GE(p.fScaleTarget, 1);
    EXPECT_LT(p.fScaleTarget, 3);
    EXPECT_FLOAT_EQ(p.fAge, 0.02f);
    EXPECT_FLOAT_EQ(p.fTrailTimer, 0.02f);
}

}  // namespace
