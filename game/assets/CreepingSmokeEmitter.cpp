/*
 * Runs a smoke particle emitter. Start resets the run and can pre-run it. Each Update ages and
 * moves the main particles and their trail children, then EmissionStep places the emitter and
 * births enough particles to hold the mean rate since the start. Render draws both lists through
 * one sprite-sheet batch and is also what sets the frame time that Update steps by, so a Render
 * before each Update keeps the step current. Without a sheet name and a division in range nothing
 * is emitted, and without a loaded sheet and frame size nothing is drawn; the emitter owns its
 * batch and hands its sheet back through the emitter hooks.
 */
#include "game/assets/CreepingSmokeEmitter.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "engine/render/KWindow.h"
#include "game/assets/EmitterHooks.h"
#include "game/assets/EmitterTextFile.h"
#include "game/assets/EUtil.h"

namespace {

// Quads reserved by SetupSprite, and reserved again after the renderer loses its buffers.
constexpr int kBatchQuads = 128;
// Longest step: a slow frame must not make the particles jump.
constexpr float kMaxStep = 0.01667f;

// r x range / 32768 with r a fresh 15-bit draw.
float randomShare(float fRange) { return static_cast<float>(KRandom15::next()) * fRange / 32768.0f; }

// atan(num / den) without dividing by zero: a zero denominator gives the limit of the angle.
float atanOfRatio(float fNum, float fDen) {
    // The plain arctangent lies in (-pi/2, pi/2); callers that need the other half-turn add pi
    // themselves, as Update does.
    if (fDen != 0) return atanf(fNum / fDen);
    // (1, 0) gives pi/2, (-1, 0) gives -pi/2 and (0, 0) gives 0.
    return fNum > 0 ? std::numbers::pi_v<float> / 2 : (fNum < 0 ? -std::numbers::pi_v<float> / 2 : 0.0f);
}

}  // namespace

// The emitter owns the renderer's batch from here and deletes it in the destructor.
CreepingSmokeEmitter::CreepingSmokeEmitter() : CreepingSmokeEmitter(createRendererBatch()) {}

// The batch may be null; SetBatch can supply one later.
CreepingSmokeEmitter::CreepingSmokeEmitter(KBatch* lpBatch) : _lpBatch(lpBatch) {}

CreepingSmokeEmitter::~CreepingSmokeEmitter() {
    KPlatform::writeLog("Delete CreepingSmokeEmitter - start");
    // The sheet goes back through the release hook only when one is set; the batch is deleted
    // last.
    if (_lpSprite && g_EmitterHooks.lpReleaseSprite) g_EmitterHooks.lpReleaseSprite(_lpSprite);
    _lpSprite = nullptr;
    if (_lpBatch && _lpBatch->wasBufferRecreated())
        KPlatform::writeLog("Delete CreepingSmokeEmitter - Buffers Lost before delete");
    delete _lpBatch;
    _lpBatch = nullptr;
    KPlatform::writeLog("Delete CreepingSmokeEmitter - delete ok");
}

bool CreepingSmokeEmitter::hasSpriteSettings() const {
    // EmissionStep, Start's pre-run and the frame size all depend on a sheet name and a division
    // in 1..kMaxSpriteDiv.
    return _lpSpriteGraphic[0] != 0 && _nSpriteDiv >= 1 && _nSpriteDiv <= kMaxSpriteDiv;
}

void CreepingSmokeEmitter::LoadSprite(const char* szSpriteName, int32_t nDivision) {
    const char* szName = szSpriteName ? szSpriteName : "";
    // A null or empty name leaves the current sheet and division untouched.
    if (!szName[0]) {
        KPlatform::writeLog("CreepingSmokeEmitter -- no sprite sheet in preset '%s', the emitter stays empty, ERROR",
                            _szPresetFile);
        return;
    }
    if (nDivision < 1 || nDivision > kMaxSpriteDiv) {
        KPlatform::writeLog("CreepingSmokeEmitter -- sprite division %d of '%s' is not 1 to %d, the emitter stays "
                            "empty, ERROR",
                            nDivision, _szPresetFile, kMaxSpriteDiv);
        return;
    }
    // A division of 4 cuts the sheet into 4 x 4 = 16 frames.
    int32_t nFrames = nDivision * nDivision;
    // Only a warning: the clamp itself is applied per particle by TextureLimitFor.
    if (TruncToInt(_fTextureLimit) >= nFrames)
        KPlatform::writeLog("CreepingSmokeEmitter -- texture limit %d of '%s' is past the %d frames of the sheet, "
                            "clamped to %d, WARNING",
                            TruncToInt(_fTextureLimit), _szPresetFile, nFrames, nFrames - 1);
    KGraphic* lpSheet = nullptr;
    if (g_EmitterHooks.lpPreloadSprite)
        lpSheet = g_EmitterHooks.lpPreloadSprite(szName);
    else
        KPlatform::writeLog("CreepingSmokeEmitter -- no picture bank for the sprite sheet %s, ERROR", szName);
    // The old sheet is released only when a different one replaces it, so reloading the same sheet
    // keeps it; a failed load still releases the old sheet and leaves _lpSprite null.
    if (_lpSprite && _lpSprite != lpSheet && g_EmitterHooks.lpReleaseSprite) g_EmitterHooks.lpReleaseSprite(_lpSprite);
    _lpSprite = lpSheet;
    // The division is stored only with a sheet in hand, so a failed load keeps the previous one.
    if (_lpSprite) _nSpriteDiv = nDivision;
}

void CreepingSmokeEmitter::SetupSprite() {
    if (_lpSprite) {
        _lpSprite->setTint(_fRed, _fGreen, _fBlue, 1);
        // Frame size is the sheet width over the division, truncated: a 500-pixel sheet cut 3 ways
        // gives 166.
        if (hasSpriteSettings()) _nFrameSize = TruncToInt(_lpSprite->getWidth() / static_cast<float>(_nSpriteDiv));
    }
    if (_lpBatch) _lpBatch->allocateQuads(kBatchQuads);
}

void CreepingSmokeEmitter::SetBatch(KBatch* lpBatch) {
    if (_lpBatch) {
        // The emitter owns any batch passed in: while it already has one, the new one is deleted
        // at once unless it is the same object.
        if (lpBatch != _lpBatch) delete lpBatch;
        return;
    }
    _lpBatch = lpBatch;
}

// Min 5, rate 25 and a quality of 0.5 give 5 + 20 x 0.5 = 15 births a second.
float CreepingSmokeEmitter::EffectiveRate() const { return _fMinRate + (_fRate - _fMinRate) * EmitterQuality(); }

void CreepingSmokeEmitter::Start() {
    // The clock and the birth count restart so that the start delay and EmissionStep's mean-rate
    // test count from here.
    _fTime = 0;
    _fSpiralAngle = 0;
    _bActive = true;
    _bDelayPassed = false;
    _nEmitted = 0;
    // Only a fast-forward emitter with valid sprite settings is pre-run; otherwise particles
    // appear from the first Update.
    if (!_bFastForward || !hasSpriteSettings()) return;
    // Pre-run the emitter to its steady population: about one mean life of emission.
    float fTarget = EffectiveRate() * (_fLifeMin + _fLife) * 0.5f;
    // Each pre-run step is the longest allowed; with no start delay, rate 20 and lives 1 to 3 give
    // a target of 20 x 2 = 40 births, about 2 s or some 120 steps.
    _fFrameTime = kMaxStep;
    // A zero, negative or NaN target skips the pre-run.
    if (!(fTarget > 0)) return;
    // A full population is as steady as it can be: beyond it births only replace the dead,
    // and running on toward a count the cap keeps off screen would cost up to
    // kMaxFastForwardSteps steps of kMaxParticles particles and their trails.
    int32_t nSteps = 0;
    while (static_cast<float>(_nEmitted) < fTarget && getParticleCount() < kMaxParticles &&
           nSteps < kMaxFastForwardSteps) {
        Update();
        ++nSteps;
    }
    // Falling short through the cap or the step limit is only logged.
    if (static_cast<float>(_nEmitted) < fTarget)
        KPlatform::writeLog("CreepingSmokeEmitter -- fast-forward of '%s' stopped after %d steps with %d of %.0f "
                            "particles, WARNING",
                            _szPresetFile, nSteps, _nEmitted, static_cast<double>(fTarget));
}

void CreepingSmokeEmitter::Update() {
    // Negative and NaN steps become 0.
    float dt = _fFrameTime;
    if (!(dt >= 0)) dt = 0;
    // A long frame is cut to about 0.01667 s, so a 500 ms stall moves the particles by one short
    // step.
    if (dt > kMaxStep) dt = 0.01f * 1.667f;
    _fTime += dt;

    // The heading follows the emitter's own motion only while inheritance is on and the position
    // has changed since the last recorded one.
    if (_fInherit > 0 && (_fX != _fPrevX || _fY != _fPrevY)) {
        _fHeading = atanOfRatio(_fX - _fPrevX + 0.000001f, _fY - _fPrevY + 0.000001f);
        // Moving toward smaller y turns the arctangent's half-range by pi.
        if (_fY < _fPrevY) _fHeading += std::numbers::pi_v<float>;
        _fPrevX = _fX;
        _fPrevY = _fY;
    }

    bool bTrails = _nTrailChilds > 0;
    // Trails are spaced evenly over the trail life: a life of 1 s with 3 children gives one every
    // 0.25 s of a particle's trail timer.
    float fTrailInterval = bTrails ? _fTrailLife / (static_cast<float>(_nTrailChilds) + 1.0f) : 0.0f;
    for (auto it = _lstParticles.begin(); it != _lstParticles.end();) {
        CreepingSmokeParticle& p = *it;
        // Death is judged before this step's update, so a dying particle still gets one last
        // update, and may drop one more trail, before it is erased.
        bool bDead = p.fLife < p.fAge;  // a particle whose age equals its life still shows
        if (bTrails && fTrailInterval < p.fTrailTimer) EmitTrail(p);
        UpdateParticle(p, dt);
        it = bDead ? _lstParticles.erase(it) : std::next(it);
    }
    for (auto it = _lstTrails.begin(); it != _lstTrails.end();) {
        UpdateParticle(*it, dt);
        // Trails, unlike main particles, are judged after their update.
        it = it->fLife < it->fAge ? _lstTrails.erase(it) : std::next(it);
    }

    // A rate duration of 0 means emission never ends; otherwise births stop once the clock,
    // restarted when the start delay passes, reaches it.
    if (_fRateDuration == 0 || _fTime < _fRateDuration) EmissionStep();
}

void CreepingSmokeEmitter::EmissionStep() {
    if (!_bActive || !hasSpriteSettings()) return;
    // The polygon's bounds are worked out once, on the first step that needs them.
    if (_bFillPolygon && !_bPolygonBounds) ComputePolygonBounds();
    // A negative end fraction is taken as unset and becomes the fraction of the last timing pair.
    if (_fPathEndFraction < 0 && !_lstTimingPairs.empty()) _fPathEndFraction = _lstTimingPairs.back().fFraction;
    // Until the delay passes the emitter is not moved; the first step past it restarts the clock
    // so the mean rate counts from there.
    if (_fTime >= _fStartDelay) {
        if (!_bDelayPassed) {
            _fTime = 0;
            _bDelayPassed = true;
        }
        // A timed path at its end stops this step's births.
        if (!PlaceEmitter()) return;
    }

    float fRate = EffectiveRate();
    UpdateEmissionPoint();
    // The mean rate since the start: nothing to compare with while no time has passed.
    if (!(_fTime > 0)) return;
    int32_t nBirths = 0;
    // Births go on while the mean rate so far is below the target: rate 10, time 0.5 s and 3
    // births give 6, then 8, then 10, so two are born this step.
    while (fRate > static_cast<float>(_nEmitted) / _fTime) {
        if (nBirths >= kMaxBirthsPerStep || getParticleCount() >= kMaxParticles) {
            if (!_bCrowdLogged)
                KPlatform::writeLog("CreepingSmokeEmitter -- '%s' asks for more than %d particles (%d a step), "
                                    "births held back, WARNING",
                                    _szPresetFile, kMaxParticles, kMaxBirthsPerStep);
            // One flag covers both births and trails, so only the first crowding is logged.
            _bCrowdLogged = true;
            break;
        }
        ++_nEmitted;
        ++nBirths;
        NewParticle();
        // The point moves after every birth, so on a spiral one step's particles spread along it.
        UpdateEmissionPoint();
    }
}

// Puts the emitter where this step's particles are born; false when nothing is to be born.
bool CreepingSmokeEmitter::PlaceEmitter() {
    // Tracing a polygon comes first, then filling one, then the path.
    if (_nTracePolygon > 0) {
        PlaceOnPolygonVertex();
        return true;
    }
    if (_bFillPolygon) return PlaceInPolygon();
    if (_fPathEndFraction > _fPathFraction || _lstTimingPairs.empty()) {
        UpdatePathPosition();
        return true;
    }
    return false;  // a timed path that has reached its end
}

void CreepingSmokeEmitter::UpdateEmissionPoint() {
    if (!_bSpiral) {
        _fEmitX = _fX;
        _fEmitY = _fY;
        return;
    }
    // With no spiral speed the angle stays fixed at _fSpiralAnglePower.
    if (_fSpiralSpeed == 0) _fSpiralAngle = _fSpiralAnglePower;
    // The radius swings with the cosine between R and 2 x Rmin - R, times 100 x _fReScale: R 1 and
    // Rmin 0.5 swing from 100 down to 0.
    float fRadius = (cosf(_fSpiralRadiusFreq * _fSpiralPhase) * (_fSpiralRadius - _fSpiralRadiusMin) + _fSpiralRadiusMin) *
                    100.0f * _fReScale;
    _fEmitX = _fX + cosf(_fSpiralAngle) * fRadius;
    _fEmitY = _fY + sinf(_fSpiralAngle) * fRadius;
    _fSpiralAngle += _fSpiralSpeed;
    _fSpiralPhase += _fSpiralRadiusSpeed;
}

int32_t CreepingSmokeEmitter::TextureLimitFor(int32_t nFrameCount) const {
    int32_t nLimit = TruncToInt(_fTextureLimit);
    // Past the sheet the trail particles would have no frame left: keep the last one for them.
    if (nFrameCount >= 1 && nLimit >= nFrameCount) nLimit = nFrameCount - 1;
    return nLimit;
}

void CreepingSmokeEmitter::InitParticle(CreepingSmokeParticle& p, bool bTrail) {
    // Starting from a default particle means nothing carries over from the reused slot.
    p = CreepingSmokeParticle();
    p.bTrail = bTrail;
    p.nSpriteDiv = hasSpriteSettings() ? _nSpriteDiv : 0;
    p.nFrameCount = p.nSpriteDiv * p.nSpriteDiv;
    p.nFrameSize = _nFrameSize;
    // Integer halving: a 65-pixel frame gives 32.
    p.fHalfFrame = static_cast<float>(_nFrameSize / 2);
    // Half the particles spin each way.
    p.bSpinSense = randomShare(2.0f) - 1.0f < 0;
    // Negative buoyancy gives a random starting spin scaled by its size.
    if (_fBuoyancy < 0) p.fSpin = randomShare(2.0f * std::numbers::pi_v<float>) * -_fBuoyancy;
    p.fTextureOffset = randomShare(_fTextureRandom);
}

void CreepingSmokeEmitter::NewParticle() {
    _lstParticles.emplace_back();
    CreepingSmokeParticle& p = _lstParticles.back();
    InitParticle(p, false);
    p.fX = _fEmitX;
    p.fY = _fEmitY;
    p.fLife = RandomFloat(_fLifeMin, _fLife);
    p.fMass = RandomFloat(_fMassMin, _fMass);
    p.fBirthSpeed = RandomFloat(_fSpeedMin, _fSpeed);
    p.bSpeedStop = _bSpeedStop;
    // The direction comes from, in order: a random angle, a spiral with negative angle control, a
    // fixed positive angle, or else the emitter's heading.
    if (_bAngleRandom) {
        float a = randomShare(2.0f * std::numbers::pi_v<float>);
        p.fDirection = a;
        if (_fAngleCtrl > 0) {
            float k = 0;
            if (_nSpinRandom > 0)
                k = floorf(randomShare(static_cast<float>(_nSpinRandom))) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(_nSpinRandom);
            p.fSpin = _fAngleCtrl - a + k;
        }
    } else if (_fAngleCtrl < 0 && _bSpiral) {
        float c = cosf(_fSpiralRadiusFreq * _fSpiralPhase);
        p.fDirection = _fAngleCtrl - _fSpiralAngle - c * _fSpiralAnglePower;
        // Where the spiral's cosine term is negative the direction turns by half a turn.
        if (c < 0) p.fDirection += std::numbers::pi_v<float>;
    } else if (_fAngleCtrl > 0) {
        p.fDirection = _fAngleCtrl;
    } else {
        p.fDirection = _fHeading;
    }
    p.fInherit = _fInherit;
    p.fHeading = _fHeading;
    p.fFriction = _fFriction;
    p.fTwirl = _fTwirl, p.fTwirlMin = _fTwirlMin, p.fTwirlMax = _fTwirlMax;
    p.fBuoyancy = _fBuoyancy;
    p.fNoise = _fReScale * _fNoise;
    p.fNoiseFreq = _fNoiseFreq;
    p.fNoiseAngleMax = _fNoiseAngleMax;
    p.fGravity = _fGravity;
    p.fWind = _fReScale * _fWind;
    p.fWindAngle = _fWindAngle, p.fWindDelay = _fWindDelay;
    p.bForcesFollow = _bForcesFollow;
    p.fVortex = _fVortex;
    p.fBirthX = _fX, p.fBirthY = _fY;
    p.bTextureRate = _bTextureRate, p.fTextureRate = _fTextureRate;
    p.nTextureLimit = TextureLimitFor(p.nFrameCount);
    p.bTextureBySpeed = _bTextureBySpeed, p.bTextureRotate = _bTextureRotate;
    p.fOpacity = _fOpacity;
    p.bBlendByAge = _bBlendByAge, p.bBlendBySpeed = _bBlendBySpeed, p.fBlendFadeIn = _fBlendFadeIn;
    p.bBlendFadeOut = _bBlendFadeOut, p.bBlendInvert = _bBlendInvert, p.bBlendSmooth = _bBlendSmooth;
    p.fZoom = _fReScale * _fScale;
    p.fScaleMin = _fReScale * _fScaleMin;
    p.bScaleByAge = _bScaleByAge, p.bScaleBySpeed = _bScaleBySpeed, p.fScaleFadeIn = _fScaleFadeIn;
    p.bScaleInvert = _bScaleInvert, p.bScaleSmooth = _bScaleSmooth, p.bScaleRandom = _bScaleRandom;
}

void CreepingSmokeEmitter::EmitTrail(CreepingSmokeParticle& parent) {
    // The parent's timer restarts even when the trail is held back, so a crowded emitter does not
    // retry on every step.
    parent.fTrailTimer = 0;
    if (getTrailCount() >= kMaxParticles) {
        if (!_bCrowdLogged)
            KPlatform::writeLog("CreepingSmokeEmitter -- '%s' asks for more than %d trail particles, trails held "
                                "back, WARNING",
                                _szPresetFile, kMaxParticles);
        _bCrowdLogged = true;
        return;
    }
    _lstTrails.emplace_back();
    CreepingSmokeParticle& t = _lstTrails.back();
    InitParticle(t, true);
    // The trail keeps how far through its life the parent was: age 0.5 of life 2 gives 0.25, and a
    // parent with no positive life gives 1.
    t.fTrailPhase = parent.fLife > 0 ? parent.fAge / parent.fLife : 1.0f;
    // A trail's speed is the parent's speed times its inheritance.
    t.fSpeed = parent.fInherit * parent.fSpeed;
    t.fScaleTarget = parent.fScaleTarget;
    t.fAge = 0;
    t.fAngle = parent.fAngle;
    t.fSpin = _bTrailSpinRandom ? RandomFloat(0, 2.0f * std::numbers::pi_v<float>) : parent.fSpin;
    t.fAlpha = parent.fAlpha;
    t.bSpinSense = parent.bSpinSense;
    t.fX = parent.fX, t.fY = parent.fY;
    t.fLife = _fTrailLife;

    t.fMass = parent.fMass, t.fBirthSpeed = parent.fBirthSpeed, t.bSpeedStop = parent.bSpeedStop;
    t.fDirection = parent.fDirection, t.fInherit = parent.fInherit, t.fHeading = parent.fHeading;
    t.fFriction = parent.fFriction;
    t.fTwirl = parent.fTwirl, t.fTwirlMin = parent.fTwirlMin, t.fTwirlMax = parent.fTwirlMax;
    t.fBuoyancy = parent.fBuoyancy;
    t.fNoise = parent.fNoise, t.fNoiseFreq = parent.fNoiseFreq, t.fNoiseAngleMax = parent.fNoiseAngleMax;
    t.fGravity = parent.fGravity, t.fWind = parent.fWind, t.fWindAngle = parent.fWindAngle;
    t.fWindDelay = parent.fWindDelay, t.fVortex = parent.fVortex;
    t.bTextureRate = parent.bTextureRate, t.fTextureRate = parent.fTextureRate;
    t.fOpacity = parent.fOpacity;
    t.fZoom = parent.fZoom, t.fScaleMin = parent.fScaleMin;
    // The trail is born at the parent's current position, not at the parent's own birth point.
    t.fBirthX = parent.fX, t.fBirthY = parent.fY;
    // Either a random frame offset, or the parent's current animation position so that the trail
    // goes on from the frame the parent shows.
    t.fTextureOffset = _bTrailRandom ? RandomFloat(0, _fTextureRandom)
                                     : parent.fTextureRate * parent.fAge + parent.fTextureOffset;

    t.bForcesFollow = _bForcesFollow;
    t.nTextureLimit = TextureLimitFor(t.nFrameCount);
    t.bTextureBySpeed = _bTextureBySpeed, t.bTextureRotate = _bTextureRotate;
    t.bBlendByAge = _bBlendByAge, t.bBlendBySpeed = _bBlendBySpeed, t.fBlendFadeIn = _fBlendFadeIn;
    t.bBlendFadeOut = _bBlendFadeOut, t.bBlendInvert = _bBlendInvert, t.bBlendSmooth = _bBlendSmooth;
    t.bScaleByAge = _bScaleByAge, t.bScaleBySpeed = _bScaleBySpeed, t.fScaleFadeIn = _fScaleFadeIn;
    t.bScaleInvert = _bScaleInvert, t.bScaleSmooth = _bScaleSmooth, t.bScaleRandom = _bScaleRandom;
}

void CreepingSmokeEmitter::Render() {
    // The window's frame time in ms becomes seconds here (16 ms gives 0.016 s), even when nothing
    // is drawn, so the next Update steps by it; with no window it is 0 and Update stands still.
    _fFrameTime = _lpWindow ? static_cast<float>(_lpWindow->getFrameTime() * 0.001) : 0.0f;
    if (_lstParticles.empty() && _lstTrails.empty()) return;
    if (!_lpBatch) return;
    // After the renderer recreates its buffers the quads are allocated again before drawing.
    if (_lpBatch->wasBufferRecreated()) {
        KPlatform::writeLog("Render CreepingSmokeEmitter - Buffers Lost");
        _lpBatch->allocateQuads(kBatchQuads);
    }
    // Without a sheet, or before its frames are known, there is nothing to draw from.
    if (!_lpSprite || _nFrameSize < 1) return;
    _lpBatch->beginBatch(_lpSprite);
    // Trails go into the batch before the main particles.
    for (const std::list<CreepingSmokeParticle>* lpList : {&_lstTrails, &_lstParticles})
        for (const CreepingSmokeParticle& p : *lpList)
            _lpBatch->addRegionRotated(p.fSrcX1, p.fSrcY1, p.fSrcX2, p.fSrcY2, p.fX, p.fY, p.fAngle, p.fZoom, p.fAlpha,
                                       false, false, 0, 0);
    _lpBatch->endBatch();
}

void CreepingSmokeEmitter::ClearParticles() {
    // Only the main particles and the birth count are cleared; trails are left to age out in
    // Update.
    _lstParticles.clear();
    _nEmitted = 0;
}
