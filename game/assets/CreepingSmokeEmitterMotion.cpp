// One step of one smoke particle: motion, drawn angle, sheet frame, zoom and alpha.
#include <cmath>
#include <limits>
#include <numbers>

#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EUtil.h"

namespace {

constexpr float kDegrees = 57.2957763671875f;

// num / den for the curves, where a zero denominator means the ramp is already over.
float ramp(float fNum, float fDen) { return fDen != 0 ? fNum / fDen : 1.0f; }

// floor(x) as a frame index of a sheet of nFrames frames: the last frame at or past the end
// (a particle whose age equals its life), the first for a negative value or one that is not
// a number.
int32_t frameIndex(float x, int32_t nFrames) {
    if (!(x >= 0)) return 0;
    if (x >= static_cast<float>(nFrames)) return nFrames - 1;
    return static_cast<int32_t>(x);
}

// Step of the motion proper; gives the displacement.
void move(CreepingSmokeParticle& p, float dt, float& dx, float& dy) {
    dx = dy = 0;
    if (p.fAge <= 0) {
        if (p.bTrail) return;  // completed when it was spawned
        // Drawn centred on the emission point.
        p.fX -= p.fHalfFrame;
        p.fY -= p.fHalfFrame;
        p.fNoiseFreq = p.fNoiseFreq != 0 ? 1.0f / p.fNoiseFreq : std::numeric_limits<float>::infinity();
        p.fNoiseAngle = RandomFloat(-p.fNoiseAngleMax, p.fNoiseAngleMax);
        p.fScaleTarget = p.bScaleRandom ? RandomFloat(p.fScaleMin, p.fZoom) : p.fZoom;
        p.fSpeed = p.fBirthSpeed;
        return;
    }
    p.fSpeed -= p.fFriction * p.fSpeed;
    p.fFriction /= (1 + p.fAge) * (1 + p.fAge);
    if (p.bSpeedStop) p.fSpeed = 0;
    float a = p.fHeading * p.fInherit + p.fDirection;
    dx = sinf(a) * p.fSpeed;
    dy = cosf(a) * p.fSpeed;
    if (p.fNoise > 0) {
        float fPeriod = p.fNoiseFreq;
        if (fPeriod < p.fNoiseTimer) {
            p.fNoiseTimer = 0;
            p.fNoiseAngle = RandomFloat(-p.fNoiseAngleMax, p.fNoiseAngleMax);
        }
        float fPhase = fPeriod != 0 ? p.fNoiseTimer * std::numbers::pi_v<float> / fPeriod : 0.0f;
        float b = sinf(fPhase) * p.fNoiseAngle + p.fDirection;
        float m = p.fMass * p.fNoise;
        dx += cosf(b) * m;
        dy += sinf(b) * m;
        p.fNoiseTimer += dt;
    }
    if (p.fGravity > 0) dy += p.fAge * p.fAge * p.fMass * p.fGravity;
    if (p.fWind > 0 && p.fAge > p.fWindDelay) {
        float w = p.fMass * p.fWind;
        dx += sinf(p.fWindAngle) * w;
        dy -= cosf(p.fWindAngle) * w;
    }
    if (p.fVortex != 0) {
        float ux = p.fX - p.fBirthX + p.fHalfFrame, uy = p.fY - p.fBirthY + p.fHalfFrame;
        float g = (ux == 0 && uy == 0) ? 0.0f : atan2f(uy, ux) + std::numbers::pi_v<float> / 2;
        float s = sqrtf(ux * ux + uy * uy) * p.fVortex * 0.01f * p.fMass;
        dx += cosf(g) * s;
        dy += sinf(g) * s;
    }
    if (p.bTrail) {
        dx *= p.fInherit;
        dy *= p.fInherit;
    }
    p.fX += dx;
    p.fY += dy;
}

void turn(CreepingSmokeParticle& p, float dx, float dy, bool bBirth) {
    if (p.bForcesFollow) {
        if (p.bTrail) return;
        if (bBirth) {
            p.fAngle = (p.fSpin + p.fDirection) * kDegrees;
            return;
        }
        // Faces its motion; a particle that did not move keeps its angle.
        if (dx == 0 && dy == 0) return;
        float a = dy != 0 ? atanf(dx / dy) : (dx > 0 ? std::numbers::pi_v<float> / 2 : -std::numbers::pi_v<float> / 2);
        if (dy < 0) a -= std::numbers::pi_v<float>;
        if (p.fVortex != 0) a += p.fDirection;
        p.fAngle = a * kDegrees;
        return;
    }
    float k = RandomFloat(p.fTwirlMin, p.fTwirlMax);
    float fSense = p.bSpinSense ? 1.0f : -1.0f;
    p.fDirection += fSense * p.fTwirl * k;
    if (p.fBuoyancy > 0) p.fSpin += fSense * k * p.fBuoyancy;
    p.fAngle = (p.fSpin + p.fDirection) * kDegrees;
}

void pickFrame(CreepingSmokeParticle& p, float t, float v) {
    int32_t n = p.nFrameCount;
    if (n < 1) return;
    int32_t i;
    if (p.bTextureRate) {
        float f = p.fTextureRate * p.fAge + p.fTextureOffset;
        i = frameIndex((f - floorf(f)) * static_cast<float>(n), n);
    } else if (p.bTextureRotate) {
        float m = p.fAngle - floorf(p.fAngle / 360.0f) * 360.0f;
        i = frameIndex(static_cast<float>(n) * m / 360.0f, n);
        p.fAngle = 0;  // the frames are drawn turned already
    } else {
        i = frameIndex(static_cast<float>(n) * (p.bTextureBySpeed ? v : t), n);
    }
    int32_t nLimit = p.nTextureLimit;
    if (nLimit > 0 && nLimit < n) i = p.bTrail ? i % (n - nLimit) + nLimit : i % nLimit;
    int32_t nColumn = i % p.nSpriteDiv, nRow = i / p.nSpriteDiv;
    p.fSrcX1 = static_cast<float>(nColumn * p.nFrameSize);
    p.fSrcY1 = static_cast<float>(nRow * p.nFrameSize);
    p.fSrcX2 = p.fSrcX1 + static_cast<float>(p.nFrameSize);
    p.fSrcY2 = p.fSrcY1 + static_cast<float>(p.nFrameSize);
}

// The rising ramp over the fade-in share fi, then the falling one by age (shared by the zoom
// and the alpha curves); bByAge false gives 1 after the fade-in.
float ageCurve(float t, float fi, bool bSmooth, bool bByAge) {
    if (t < fi) return bSmooth ? sinf(t / fi * std::numbers::pi_v<float> / 2) : t / fi;
    if (!bByAge) return 1;
    float r = ramp(t - fi, 1 - fi);
    return bSmooth ? 1 - sinf(r * std::numbers::pi_v<float> / 2) : 1 - r;
}

void scale(CreepingSmokeParticle& p, float t, float v) {
    float s = ageCurve(t, p.fScaleFadeIn, p.bScaleSmooth, p.bScaleByAge);
    if (p.bScaleBySpeed) s *= v;
    p.fZoom = p.bScaleInvert ? p.fScaleTarget - p.fScaleMin * s : (p.fScaleTarget - p.fScaleMin) * s + p.fScaleMin;
}

void fade(CreepingSmokeParticle& p, float t, float v) {
    float fi = p.fBlendFadeIn;
    float a;
    if (t < fi || p.bBlendByAge) {
        a = ageCurve(t, fi, p.bBlendSmooth, p.bBlendByAge);
    } else if (p.bBlendFadeOut) {
        // The fade-out mirrors the fade-in over the last share fi of the life.
        if (t > 1 - fi) {
            float r = fi != 0 ? (1 - t) / fi : 0.0f;
            a = p.bBlendSmooth ? sinf(r * std::numbers::pi_v<float> / 2) : r;
        } else {
            a = 1;
        }
    } else {
        a = 1;
    }
    if (p.bBlendBySpeed) a *= v;
    if (p.bBlendInvert) a = 1 - a;
    p.fAlpha = p.fOpacity * a;
}

}  // namespace

void CreepingSmokeEmitter::UpdateParticle(CreepingSmokeParticle& p, float dt) {
    float fAgeShare = p.fLife > 0 ? p.fAge / p.fLife : 1.0f;
    float t = p.bTrail ? (1 - p.fTrailPhase) * fAgeShare + p.fTrailPhase : fAgeShare;
    bool bBirth = p.fAge <= 0;
    float dx, dy;
    move(p, dt, dx, dy);
    // Speed ratio after this step's friction; a particle born without speed counts as unslowed.
    float v = p.fBirthSpeed != 0 ? p.fSpeed / p.fBirthSpeed : 1.0f;
    turn(p, dx, dy, bBirth);
    pickFrame(p, t, v);
    scale(p, t, v);
    fade(p, t, v);
    p.fAge += dt;
    p.fTrailTimer += dt;
}
