#pragma once
#include <cstdint>

// One particle or trail particle of a CreepingSmokeEmitter. The emitter copies its
// parameters into the record at birth; from then on the record moves alone
// (CreepingSmokeEmitter::UpdateParticle). Angles of motion are radians measured from +y
// (down the screen) towards +x; the drawn angle is degrees; times are seconds.
struct CreepingSmokeParticle {
    float fSpeed = 0;         // pixels per step
    bool bSpinSense = false;  // twirl sense, chosen at birth
    float fScaleTarget = 0;   // the zoom the scale curve leads to
    float fAge = 0, fLife = 0;
    float fMass = 0;
    float fBirthSpeed = 0;
    bool bSpeedStop = false;
    float fX = 0, fY = 0;  // top-left corner of the drawn frame
    float fDirection = 0;
    float fAngle = 0;  // drawn angle, degrees
    float fSpin = 0;
    float fInherit = 0, fHeading = 0;  // inherit factor, emitter heading at birth
    float fFriction = 0;
    float fTwirl = 0, fTwirlMin = 0, fTwirlMax = 0, fBuoyancy = 0;
    float fNoise = 0, fNoiseFreq = 0, fNoiseAngleMax = 0;  // fNoiseFreq holds the period after birth
    float fGravity = 0, fWind = 0, fWindAngle = 0, fWindDelay = 0;
    bool bForcesFollow = false;
    float fBirthX = 0, fBirthY = 0;
    float fVortex = 0;
    bool bTrail = false;
    float fTrailTimer = 0;  // seconds since this particle last spawned a trail particle
    float fTrailPhase = 0;  // a trail particle's parent's life fraction at the spawn
    bool bTextureRate = false;
    float fTextureRate = 0, fTextureOffset = 0;
    int32_t nTextureLimit = 0;
    bool bTextureBySpeed = false, bTextureRotate = false;
    float fOpacity = 0, fAlpha = 0;
    bool bBlendByAge = false, bBlendBySpeed = false;
    float fBlendFadeIn = 0;
    bool bBlendFadeOut = false, bBlendInvert = false, bBlendSmooth = false;
    float fZoom = 0;  // largest scale at birth, then the drawn zoom
    float fScaleMin = 0;
    bool bScaleByAge = false, bScaleBySpeed = false;
    float fScaleFadeIn = 0;
    bool bScaleInvert = false, bScaleSmooth = false, bScaleRandom = false;
    float fSrcX1 = 0, fSrcY1 = 0, fSrcX2 = 0, fSrcY2 = 0;  // the sheet frame drawn this step
    int32_t nSpriteDiv = 0, nFrameSize = 0;
    float fHalfFrame = 0;
    int32_t nFrameCount = 0;
    float fNoiseTimer = 0, fNoiseAngle = 0;
};
