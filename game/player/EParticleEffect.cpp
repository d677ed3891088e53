/*
 * Runs a particle effect whose emission and motion are chosen by _nStyle. Start arms an eased
 * counter. Draw advances that counter, calls Emit to add particles, then batches one rotated,
 * zoomed quad of the picture per particle. Logic moves and ages the particles, erasing each one
 * whose age reaches its style's limit. AddSource turns segments into evenly spaced points that the
 * fire, tip and flake styles emit from; the other styles emit around (_fX, _fY), which the point
 * emitters overwrite with the last point they used. Stop clears every particle, and Logic does
 * nothing until the next Start.
 */
#include "game/player/EParticleEffect.h"

#include <cmath>

#include "engine/core/KMersenneTwister.h"
#include "engine/core/KPlatform.h"
#include "engine/core/KRandom15.h"
#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KRendererFactory.h"
#include "game/assets/EmitterHooks.h"
#include "game/assets/EUtil.h"

namespace {

// Quad room allocated in every batch this effect gets.
constexpr int kBatchQuads = 128;
// Living particles one effect may hold; the counts users set come from scene files.
constexpr int32_t kMaxParticles = 10000;

// Shorthand for the random floats every emitter draws.
float f() { return KMersenneTwister::nextFloat(); }

}  // namespace

// Delegates so the default batch and a caller's batch get the same quad allocation.
EParticleEffect::EParticleEffect(float x, float y) : EParticleEffect(x, y, createRendererBatch()) {}

EParticleEffect::EParticleEffect(float x, float y, KBatch* lpBatch) : _lpBatch(lpBatch), _fX(x), _fY(y) {
    if (_lpBatch) _lpBatch->allocateQuads(kBatchQuads);
}

// Only the batch is freed; the picture belongs to the picture bank or to the caller.
EParticleEffect::~EParticleEffect() { delete _lpBatch; }

// A null name is passed on as an empty string. Without the hook, or when it returns null, the
// current picture stays.
bool EParticleEffect::SetPicture(const char* szName) {
    KGraphic* lpPicture = g_EmitterHooks.lpGetPicture ? g_EmitterHooks.lpGetPicture(szName ? szName : "", "png")
                                                      : nullptr;
    if (!lpPicture) return false;
    _lpPicture = lpPicture;
    return true;
}

void EParticleEffect::AddSource(float x1, float y1, float x2, float y2, float fSpacing) {
    Segment segment{x1, y1, x2, y2, {}};
    // The point count is floor(length / spacing). For (0,0)-(10,0) with spacing 3, that gives 3
    // points at x = 0, 3.33 and 6.67; the end point itself is not among them.
    float fLength = sqrtf((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    float fCount = fSpacing != 0 ? floorf(fLength / fSpacing) : 0.0f;
    // Written as a negation so that zero spacing, a spacing longer than the segment, a negative
    // count or NaN all fall back to the two endpoints.
    if (!(fCount >= 1)) {
        segment.lstPoints = {{x1, y1}, {x2, y2}};
    } else {
        if (fCount > static_cast<float>(kMaxPointsPerSegment)) {
            KPlatform::writeLog("EParticleEffect -- segment of %.0f points cut to %d, WARNING",
                                static_cast<double>(fCount), kMaxPointsPerSegment);
            fCount = static_cast<float>(kMaxPointsPerSegment);
        }
        int32_t n = static_cast<int32_t>(fCount);
        float dx = (x2 - x1) / static_cast<float>(n), dy = (y2 - y1) / static_cast<float>(n);
        for (int32_t k = 0; k < n; ++k)
            segment.lstPoints.push_back({x1 + static_cast<float>(k) * dx, y1 + static_cast<float>(k) * dy});
    }
    _lstSources.push_back(std::move(segment));
}

void EParticleEffect::Move(float x, float y) {
    _fX = x;
    _fY = y;
}

void EParticleEffect::Start() {
    _fCounterValue = 1;
    _bRunning = true;
    _bStopped = false;
    // The counter eases from 0 to _fEndValue (80 unless a glint draws its own) over 2000 for fire
    // and 4000 for the other styles, in the units Draw's fElapsed advances it by. For fire and
    // tip, its value is how many points have been reached.
    double fDuration = _nStyle == EPARTICLE_FIRE ? 2000 : 4000;
    if (_nStyle == EPARTICLE_GLINT) _fEndValue = 1000.0f + static_cast<float>(KRandom15::next()) * 14000.0f / 32768.0f;
    _counter.start(0, _fEndValue, 0, fDuration, K_EASE_IN);
}

void EParticleEffect::Stop() {
    _bStopped = true;
    _bRunning = false;
    // Unlike clearing _bRunning, which lets live particles play out, this drops them at once.
    _lstParticles.clear();
}

void EParticleEffect::Draw(double fElapsed) {
    // The counter moves before Emit so that the point emitters see this frame's spread. Emission
    // happens even when no picture or batch is set.
    _counter.move(fElapsed);
    _fCounterValue = _counter.getValue();
    Emit();
    if (_bStopped || !_lpBatch || !_lpPicture) return;
    _lpBatch->beginBatch(_lpPicture);
    float w = _lpPicture->getWidth(), h = _lpPicture->getHeight();
    // The blend mode is set on the picture itself, which may be shared through the bank, and is
    // not reset here.
    if (_nStyle != EPARTICLE_FLAKE && _nStyle != EPARTICLE_GLINT) _lpPicture->setBlendMode(K_BLEND_ADDITIVE);
    for (const Particle& p : _lstParticles) {
        float fAngle = 0;
        // A glint's alpha equals its age while rising, because both grow by 0.005 per tick. At age
        // 0.5 it is turned (1 - 0.5) * 360 = 180 degrees; past age 1 the angle follows alpha *
        // 360.
        if (_nStyle == EPARTICLE_GLINT) fAngle = p.fAge > 1 ? p.fAlpha * 360 : (1 - p.fAlpha) * 360;
        // Offsetting by half the picture size centres the quad on the particle.
        _lpBatch->addRegionRotated(0, 0, w, h, p.fX - w / 2, p.fY - h / 2, fAngle, p.fZoom, p.fAlpha, false, false,
                                   0, 0);
    }
    _lpBatch->endBatch();
}

EParticleEffect::Particle& EParticleEffect::NewParticle() {
    _lstParticles.emplace_back();
    return _lstParticles.back();
}

void EParticleEffect::Emit() {
    if (!_bRunning) return;
    // Fire with no segments falls through to the generic puff below, and a fountain emits only on
    // calls where f() exceeds 0.96. Every loop stops at kMaxParticles living particles.
    switch (_nStyle) {
        case EPARTICLE_FIRE:
            if (!_lstSources.empty()) {
                EmitAtPoints();
                return;
            }
            break;
        case EPARTICLE_FOUNTAIN:
            if (!(f() > 0.96f)) return;
            break;
        case EPARTICLE_TIP: EmitAtPoints(); return;
        case EPARTICLE_FLAKE: EmitFlakes(); return;
        case EPARTICLE_GLINT: EmitGlint(); return;
        default: break;
    }
    for (int32_t i = 0; i < _nParticlesPerEmission && getParticleCount() < kMaxParticles; ++i) {
        Particle& p = NewParticle();
        switch (_nStyle) {
            case EPARTICLE_FOUNTAIN: {
                p.fX = _fX + (f() - 0.5f) * 5;
                p.fY = _fY + (f() - 0.5f) * 3;
                p.fVX = (f() - 0.5f) * 7;
                // A drop spawned at a greater y than the position starts with a small positive
                // vertical speed and ages faster (0.07 base against 0.03). The others start with
                // up to -4.
                bool bBelow = _fY < p.fY;
                p.fVY = bBelow ? f() : -4 * f();
                p.fZoom = f() * 0.4f + 0.1f;
                p.fAlpha = f() * 0.25f + 0.5f;
                p.fRate = f() * 0.01f + (bBelow ? 0.07f : 0.03f);
                break;
            }
            case EPARTICLE_SPARKLE:
                p.fX = _fX + (f() - 0.5f) * 30;
                p.fY = _fY + (f() - 0.5f) * 30;
                p.fVX = f() - 0.5f;
                p.fVY = f() - 0.5f;
                p.fZoom = RandomFloat(1, 2);
                p.fAlpha = f() * 0.25f + 0.75f;
                p.fRate = f() * 0.01f + 0.005f;
                break;
            default: {  // 0 without segments, 1 and 2
                bool bPuff = _nStyle == EPARTICLE_BURST_UP || _nStyle == EPARTICLE_BURST;
                p.fX = _fX + (f() - 0.5f) * 3;
                p.fY = _fY + (f() - 0.5f) * 3;
                p.fVX = (f() - 0.5f) * 4;
                p.fVY = (f() - 0.5f) * 4;
                p.fZoom = bPuff ? f() * 0.4f + 0.25f : f() + 0.1f;
                p.fAlpha = f() * 0.25f + 0.5f;
                p.fRate = bPuff ? f() * 0.01f + 0.01f : f() * 0.1f + 0.01f;
                break;
            }
        }
    }
}

// Style 0 along segments: every point below the counter value emits, so the fire spreads
// from the segments' starts. Style 5: only the last such point (none while the counter is 0).
void EParticleEffect::EmitAtPoints() {
    // nIndex counts points across all segments in list order, and the inner break leaves the
    // larger indices of later segments failing too. With a counter value of 5.3 and segments of 3
    // and 4 points, indices 0 to 5 emit: all of the first segment and 3 of the second.
    const Point* lpTip = nullptr;
    int32_t nIndex = 0;
    for (const Segment& segment : _lstSources) {
        for (const Point& point : segment.lstPoints) {
            if (!(static_cast<float>(nIndex++) < _fCounterValue)) break;
            if (_nStyle == EPARTICLE_TIP) {
                lpTip = &point;
                continue;
            }
            _fX = point.fX, _fY = point.fY;
            for (int32_t i = 0; i < _nParticlesPerEmission && getParticleCount() < kMaxParticles; ++i) {
                Particle& p = NewParticle();
                p.fX = _fX + (f() - 0.5f) * 4;
                p.fY = _fY + (f() - 0.5f) * 2;
                p.fVX = (f() - 0.5f) * 0.1f;
                p.fVY = (f() - 1) * 0.5f;
                p.fZoom = f() * 0.35f;
                p.fAlpha = f() * 0.25f + 0.5f;
                p.fRate = f() * 0.001f + 0.005f;
            }
        }
    }
    // The tip emits the generic puff at the last point reached.
    if (_nStyle != EPARTICLE_TIP || !lpTip) return;
    _fX = lpTip->fX, _fY = lpTip->fY;
    for (int32_t i = 0; i < _nParticlesPerEmission && getParticleCount() < kMaxParticles; ++i) {
        Particle& p = NewParticle();
        p.fX = _fX + (f() - 0.5f) * 3;
        p.fY = _fY + (f() - 0.5f) * 3;
        p.fVX = (f() - 0.5f) * 4;
        p.fVY = (f() - 0.5f) * 4;
        p.fZoom = f() + 0.1f;
        p.fAlpha = f() * 0.25f + 0.5f;
        p.fRate = f() * 0.1f + 0.01f;
    }
}

// Each point emits independently on calls where f() exceeds 0.985. _fX and _fY are set before that
// test, so afterwards they hold the last point of the last segment.
void EParticleEffect::EmitFlakes() {
    for (const Segment& segment : _lstSources) {
        for (const Point& point : segment.lstPoints) {
            _fX = point.fX, _fY = point.fY;
            if (!(f() > 0.985f)) continue;
            for (int32_t i = 0; i < _nParticlesPerEmission && getParticleCount() < kMaxParticles; ++i) {
                Particle& p = NewParticle();
                p.fX = _fX + (f() - 0.5f) * 3;
                p.fY = _fY + static_cast<float>(KRandom15::next()) * 21.0f / 32768.0f - 20.0f;
                p.fVX = (f() - 0.5f) * 0.2f;
                p.fVY = (f() - 1) * 0.01f;
                p.fZoom = f() * 0.8f + 0.25f;
                // Flakes start invisible; MoveParticle fades them in.
                p.fAlpha = 0;
                p.fRate = 0.01f;
            }
        }
    }
}

// One glint at a time, after the counter has run out; each glint restarts the counter.
void EParticleEffect::EmitGlint() {
    // A glint starts only when none is alive, the counter has completed and f() exceeds 0.5. It
    // has no velocity and stays at (_fX, _fY).
    if (!_lstParticles.empty() || !_counter.isCompleted() || !(f() > 0.5f)) return;
    Particle& p = NewParticle();
    p.fX = _fX, p.fY = _fY;
    p.fZoom = 0.5f;
    p.fAlpha = 0;
    p.fRate = 0.005f;
    _fEndValue = RandomFloat(5000, 15000);
    _counter.start(0, 1, 0, _fEndValue, K_EASE_LINEAR);
}

void EParticleEffect::Logic() {
    if (_bStopped) return;
    // _fTickCount starts at 5 and wraps to 0 once it passes 6. A fountain therefore first moves on
    // the second call, then on every seventh. The count advances for every style, but only the
    // fountain waits on it.
    _fTickCount += 1;
    bool bFountainTick = _fTickCount > 6;
    if (bFountainTick) _fTickCount = 0;
    if (_nStyle == EPARTICLE_FOUNTAIN && !bFountainTick) return;
    for (auto it = _lstParticles.begin(); it != _lstParticles.end();) {
        bool bAlive = MoveParticle(*it);
        it = bAlive ? std::next(it) : _lstParticles.erase(it);
        // Only the first particle is moved per call, which relies on EmitGlint never keeping more
        // than one.
        if (_nStyle == EPARTICLE_GLINT) break;  // a glint is alone in its list
    }
}

// Each style moves the particle, then its age grows by fRate. The limit is 1 by default, _fLife
// for fire, 0.5 for a fountain, 0.2 for a tip, 4 for a flake and 2 for a glint.
bool EParticleEffect::MoveParticle(Particle& p) {
    float fLimit = 1;
    switch (_nStyle) {
        case EPARTICLE_FIRE:
            // Fire drifts one way for the first third of _fLife and then back; with _fLife 3 it
            // turns at age 1.
            p.fX += p.fAge < _fLife / 3 ? p.fVX : -p.fVX;
            p.fY += p.fVY;
            fLimit = _fLife;
            break;
        case EPARTICLE_BURST_UP:
            p.fX += p.fVX, p.fY += p.fVY;
            p.fVY -= 0.5f;
            break;
        case EPARTICLE_BURST: p.fX += p.fVX, p.fY += p.fVY; break;
        case EPARTICLE_FOUNTAIN:
            p.fX += p.fVX, p.fY += p.fVY;
            p.fVY += 0.6f;
            fLimit = 0.5f;
            break;
        case EPARTICLE_SPARKLE:
            p.fX += p.fVX, p.fY += p.fVY;
            p.fAlpha -= p.fRate;
            break;
        case EPARTICLE_TIP:
            p.fX += p.fAge < 0.1f ? p.fVX : -p.fVX;
            p.fY += p.fVY;
            p.fVY -= 0.5f;
            fLimit = 0.2f;
            break;
        case EPARTICLE_FLAKE:
            p.fY += p.fVY;
            p.fVY -= 0.001f;
            p.fX += p.fAge < 2 ? p.fVX * 0.5f : -p.fVX * 0.5f;
            // At rate 0.01 a flake takes 200 ticks to reach age 2, by which time its alpha has
            // risen to 1.0.
            p.fAlpha += p.fAge < 2 ? 0.005f : -0.01f;
            fLimit = 4;
            break;
        case EPARTICLE_GLINT:
            p.fAlpha += p.fAge < 1 ? 0.005f : -0.01f;
            fLimit = 2;
            break;
        default: break;
    }
    p.fAge += p.fRate;
    // A particle dies on the move that brings its age to the limit, so fire with _fLife 0 lives
    // one tick.
    return !(p.fAge >= fLimit);
}
