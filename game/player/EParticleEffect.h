#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/KEasedValue.h"

class KBatch;
class KGraphic;

// The motion styles of EParticleEffect.
enum EParticleEffectStyle : int32_t {
    EPARTICLE_FIRE = 0,      // flames along the segments, spreading from their start
    EPARTICLE_BURST_UP = 1,  // a puff that rises faster and faster
    EPARTICLE_BURST = 2,     // a puff drifting apart
    EPARTICLE_FOUNTAIN = 3,  // occasional drops thrown up and falling back, moved every 7th tick
    EPARTICLE_SPARKLE = 4,   // stars fading out around the position
    EPARTICLE_TIP = 5,       // a puff at the tip of a growing line
    EPARTICLE_FLAKE = 6,     // flakes rising slowly from every point of the segments
    EPARTICLE_GLINT = 7,     // a single turning glint now and then
};

// The small built-in particle effect: one picture drawn whole for every particle, eight
// hard-wired styles, emission around a position or along line segments. Users set the
// style, the picture, the particles per emission (and the life span for style 0), add
// segments and start it; then EParticleEffect::Draw once per frame (emission and drawing)
// and EParticleEffect::Logic once per logic tick (motion). Main thread only.
class EParticleEffect {
public:
    struct Particle {
        float fX = 0, fY = 0;    // centre
        float fVX = 0, fVY = 0;  // pixels per tick
        float fAlpha = 0, fZoom = 0;
        float fAge = 0;   // in life units
        float fRate = 0;  // age added per moving tick
    };
    struct Point {
        float fX, fY;
    };
    struct Segment {
        float fX1, fY1, fX2, fY2;
        std::vector<Point> lstPoints;
    };
    // Emission points one segment may have (a damaged scene file could ask for millions).
    static constexpr int32_t kMaxPointsPerSegment = 4096;

    // At (x, y), stopped; the batch from createRendererBatch, with room for 128 quads.
    EParticleEffect(float x, float y);
    // The same through a batch of the caller's (owned from now on; may be null).
    EParticleEffect(float x, float y, KBatch* lpBatch);
    ~EParticleEffect();
    EParticleEffect(const EParticleEffect&) = delete;
    EParticleEffect& operator=(const EParticleEffect&) = delete;

    // The picture "pictures/<szName>.png" from the picture bank, waiting for it (through
    // g_EmitterHooks.lpGetPicture); false, picture unchanged, when none came back.
    bool SetPicture(const char* szName);
    // The same with a picture the caller keeps alive (tools, tests and benchmarks).
    void SetPicture(KGraphic* lpPicture) { _lpPicture = lpPicture; }
    void AddSource(float x1, float y1, float x2, float y2, float fSpacing);
    void Move(float x, float y);
    void Start();
    void Stop();
    void Draw(double fElapsed);
    void Logic();

    const std::list<Particle>& getParticles() const { return _lstParticles; }
    int32_t getParticleCount() const { return static_cast<int32_t>(_lstParticles.size()); }
    const std::list<Segment>& getSources() const { return _lstSources; }
    float getCounterValue() const { return _fCounterValue; }

    // Set by users.
    float _fLife = 0;               // life of a style 0 particle, in age units
    int32_t _nParticlesPerEmission = 0;
    int32_t _nStyle = EPARTICLE_FIRE;
    bool _bRunning = false;         // users clear it to end the emission while particles play out

private:
    void Emit();
    void EmitAtPoints();
    void EmitFlakes();
    void EmitGlint();
    Particle& NewParticle();
    bool MoveParticle(Particle& p);  // false when the particle's time is up

    float _fEndValue = 80;
    float _fCounterValue = 0;
    float _fTickCount = 5;
    KEasedValue _counter;
    std::list<Particle> _lstParticles;
    KBatch* _lpBatch = nullptr;        // owned
    KGraphic* _lpPicture = nullptr;    // the picture bank's
    float _fX = 0, _fY = 0;
    std::list<Segment> _lstSources;
    bool _bStopped = true;
};
