#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "game/assets/CreepingSmokeParticle.h"

class KBatch;
class KGraphic;
class KWindow;

// The game's configurable sprite particle system: smoke creeping over a room, glitter,
// sparkles, the energy flames. Parameters come from a ".cse" preset (LoadPreset), an
// optional ".csa" path or polygon (LoadAnimation) and a sprite sheet of nSpriteDiv by
// nSpriteDiv square frames (LoadSprite, SetupSprite). The owner calls Update once per
// logic tick and Render once per frame.
//
// Threads: the emitter has no lock. LoadPreset, LoadAnimation and LoadSprite may run on the
// emitter loader thread while the owner's entry lock is held; everything else runs on the
// main thread once loading is over.
//
// An emitter whose preset names no sprite sheet, or a division below 1 (or above
// kMaxSpriteDiv), neither emits nor draws; LoadSprite logs why.
class CreepingSmokeEmitter {
public:
    static constexpr int32_t kMaxSpriteDiv = 1024;
    // Bounds on what damaged data can make one emitter do: living particles (and trail
    // particles) per list, births per step, and steps of a fast-forwarded start.
    static constexpr int32_t kMaxParticles = 5000;
    static constexpr int32_t kMaxBirthsPerStep = 1000;
    static constexpr int32_t kMaxFastForwardSteps = 1200;
    // Tries of PlaceInPolygon before it gives up for the step.
    static constexpr int32_t kMaxPlacementTries = 1000;

    struct PathPoint {
        float fX, fY;
    };
    struct TimingPair {
        float fTime, fFraction;
    };

    // Every parameter at its default; the batch from createRendererBatch. The creator then
    // sets _lpWindow.
    CreepingSmokeEmitter();
    // The same drawing through a batch of the caller's (owned from now on; may be null, then
    // nothing is drawn): for tools, tests and benchmarks that bring their own.
    explicit CreepingSmokeEmitter(KBatch* lpBatch);
    ~CreepingSmokeEmitter();
    CreepingSmokeEmitter(const CreepingSmokeEmitter&) = delete;
    CreepingSmokeEmitter& operator=(const CreepingSmokeEmitter&) = delete;

    // Loading (any thread, see above). File names are full paths.
    void LoadPreset(const char* szFileName);
    void LoadAnimation(const char* szFileName);
    // Requests the sheet "pictures/<szSpriteName>" from the picture bank as a preload
    // (through g_EmitterHooks.lpPreloadSprite, which also keeps it in the bank's cache) and,
    // when a picture came back, takes nDivision as _nSpriteDiv.
    void LoadSprite(const char* szSpriteName, int32_t nDivision);
    // Main thread, once the sheet is uploaded: tints the sheet, measures the frame size and
    // allocates the batch for 128 quads.
    void SetupSprite();
    // Main thread: hands an emitter made without a batch (CreepingSmokeEmitter(nullptr)) the
    // batch it draws with, owned from now on; an emitter that has one keeps it and the new
    // one is freed. The emitter bank makes its emitters on whatever thread asks first, and a
    // batch is a device object, so it gives them their batch on the main thread.
    void SetBatch(KBatch* lpBatch);
    bool hasBatch() const { return _lpBatch != nullptr; }
    // Sets the one parameter named by szKey (a preset key); other keys do nothing.
    void SetParameter(const char* szKey, float fNumber, bool bBoolean, const char* szWord);

    // Running (main thread).
    void Start();
    void Update();
    void Render();
    void ClearParticles();

    // State read by users and tests.
    int32_t getParticleCount() const { return static_cast<int32_t>(_lstParticles.size()); }
    int32_t getTrailCount() const { return static_cast<int32_t>(_lstTrails.size()); }
    const std::list<CreepingSmokeParticle>& getParticles() const { return _lstParticles; }
    const std::list<CreepingSmokeParticle>& getTrails() const { return _lstTrails; }
    KGraphic* getSpriteGraphic() const { return _lpSprite; }
    int32_t getFrameSize() const { return _nFrameSize; }
    int32_t getEmittedCount() const { return _nEmitted; }
    float getTime() const { return _fTime; }
    float getEmissionX() const { return _fEmitX; }
    float getEmissionY() const { return _fEmitY; }
    float getStartDelay() const { return _fStartDelay; }
    float getPathFraction() const { return _fPathFraction; }
    const std::vector<PathPoint>& getPathPoints() const { return _lstPathPoints; }
    const std::vector<TimingPair>& getTimingPairs() const { return _lstTimingPairs; }
    const char* getPresetFileName() const { return _szPresetFile; }
    // True when the preset gave what drawing needs: a sheet name and a usable division.
    bool hasSpriteSettings() const;

    // One particle step (motion, frame, zoom, alpha).
    void UpdateParticle(CreepingSmokeParticle& particle, float dt);

    // Placement by the path (each sets the position; the emission step calls them).
    // Follows the timed path: the path fraction at this time, then the curve.
    void UpdatePathPosition();
    // On the curve through the points at the path fraction.
    void GetSplinePosition();
    void ComputePolygonBounds();
    // At a random point inside the polygon of the points; false (position unchanged, logged
    // once) when kMaxPlacementTries draws found none.
    bool PlaceInPolygon();
    void PlaceOnPolygonVertex();
    bool isFillPolygon() const { return _bFillPolygon; }
    // Random points PlaceInPolygon has drawn so far (each pair of draws is one).
    int64_t getPlacementTries() const { return _nPlacementTries; }

    // Fields users set directly.
    bool _bActive = false;
    float _fX = 0, _fY = 0;
    float _fReScale = 1;
    KWindow* _lpWindow = nullptr;

    // Preset parameters (defaults as a preset that does not name them).
    int32_t _nTracePolygon = 0;
    bool _bFastForward = false;
    float _fTrailLife = 0;
    int32_t _nTrailChilds = 0;
    bool _bTrailRandom = false, _bTrailSpinRandom = false;
    bool _bSpiral = false;
    float _fSpiralRadius = 0, _fSpiralRadiusMin = 0, _fSpiralRadiusFreq = 0.01f, _fSpiralRadiusSpeed = 0;
    float _fSpiralSpeed = 0, _fSpiralAnglePower = 1.5707964f;
    float _fRate = 10, _fMinRate = 0, _fRateDuration = 0;
    float _fSpeed = 0, _fSpeedMin = 0;
    bool _bSpeedStop = false, _bAngleRandom = false;
    float _fAngleCtrl = 0;
    int32_t _nSpinRandom = 0;
    float _fLife = 1, _fLifeMin = 10, _fMass = 1, _fMassMin = 1;
    float _fInherit = 0, _fFriction = 0.01f;
    float _fTwirl = 0, _fTwirlMin = 0, _fTwirlMax = 0, _fBuoyancy = 0;
    float _fNoise = 0, _fNoiseFreq = 0, _fNoiseAngleMax = 1.5707964f;
    float _fVortex = 0, _fGravity = 0, _fWind = 0, _fWindAngle = 0, _fWindDelay = 0;
    bool _bForcesFollow = false;
    float _fRed = 1, _fGreen = 1, _fBlue = 1;
    bool _bTextureRate = false;
    float _fTextureRate = 0, _fTextureRandom = 1, _fTextureLimit = 0;
    bool _bTextureBySpeed = false, _bTextureRotate = false;
    float _fOpacity = 1;
    bool _bBlendByAge = false, _bBlendBySpeed = false;
    float _fBlendFadeIn = 0;
    bool _bBlendFadeOut = false, _bBlendInvert = false, _bBlendSmooth = true;
    float _fScale = 1, _fScaleMin = 1;
    bool _bScaleByAge = false, _bScaleBySpeed = false;
    float _fScaleFadeIn = 0;
    bool _bScaleInvert = false, _bScaleSmooth = true, _bScaleRandom = false;
    int32_t _nSpriteDiv = 0;
    char _lpSpriteGraphic[256] = {};  // sheet name in "pictures/", at most 255 characters

private:
    float EffectiveRate() const;
    void EmissionStep();
    bool PlaceEmitter();
    void UpdateEmissionPoint();
    void InitParticle(CreepingSmokeParticle& p, bool bTrail);
    void NewParticle();
    void EmitTrail(CreepingSmokeParticle& parent);
    int32_t TextureLimitFor(int32_t nFrameCount) const;

    float _fTime = 0;
    float _fHeading = 0;
    float _fPrevX = 0, _fPrevY = 0;
    float _fSpiralAngle = -1.5707964f, _fSpiralPhase = 0;
    KGraphic* _lpSprite = nullptr;  // the picture bank's, not owned
    int32_t _nFrameSize = 0;
    std::list<CreepingSmokeParticle> _lstParticles, _lstTrails;
    float _fStartDelay = 0;
    std::vector<PathPoint> _lstPathPoints;
    std::vector<TimingPair> _lstTimingPairs;
    float _fPathFraction = 0;
    bool _bFillPolygon = false;
    char _szPresetFile[128] = {};
    bool _bDelayPassed = false;
    float _fFrameTime = 0;
    int32_t _nEmitted = 0;
    float _fEmitX = 0, _fEmitY = 0;
    float _fPathEndFraction = -1;
    int32_t _nVertexCursor = 0;
    KBatch* _lpBatch = nullptr;  // owned
    bool _bPolygonBounds = false;
    float _fPolyMinX = 0, _fPolyMaxX = 0, _fPolyMinY = 0, _fPolyMaxY = 0;
    int64_t _nPlacementTries = 0;
    bool _bCrowdLogged = false;      // the particle bound was met (logged once)
    bool _bPlacementLogged = false;  // the polygon gave no point (logged once)
};
