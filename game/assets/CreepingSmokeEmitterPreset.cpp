// The emitter's ".cse" preset: loading and the parameter table.
#include <cstring>
#include <string>

#include "engine/core/KPlatform.h"
#include "game/assets/CreepingSmokeEmitter.h"
#include "game/assets/EmitterPresetFile.h"
#include "game/assets/EmitterTextFile.h"

namespace {

using Emitter = CreepingSmokeEmitter;

// One preset key: the field it sets, by kind.
struct Parameter {
    // The text SetParameter compares with strcmp. Every entry is made by f, n or b, so exactly one
    // of the three member pointers below is non-null, and that one says which argument of
    // SetParameter is written.
    const char* szKey;
    float Emitter::*lpFloat;
    int32_t Emitter::*lpInteger;
    bool Emitter::*lpBoolean;
};

// Each builder fills one member pointer and leaves the other two null. Being constexpr, they let
// kParameters be built at compile time.
constexpr Parameter f(const char* szKey, float Emitter::*lpField) { return {szKey, lpField, nullptr, nullptr}; }
// Integer fields take the number through TruncToInt in SetParameter, so a preset gives _nSpriteDiv
// and the other integers as numbers.
constexpr Parameter n(const char* szKey, int32_t Emitter::*lpField) { return {szKey, nullptr, lpField, nullptr}; }
constexpr Parameter b(const char* szKey, bool Emitter::*lpField) { return {szKey, nullptr, nullptr, lpField}; }

// In the order the reader compares them.
constexpr Parameter kParameters[] = {
    n("_nTracePolygon", &Emitter::_nTracePolygon),     b("_bFastForward", &Emitter::_bFastForward),
    f("_fTrailLife", &Emitter::_fTrailLife),           n("_nTrailChilds", &Emitter::_nTrailChilds),
    b("_bTrailRandom", &Emitter::_bTrailRandom),       b("_bTrailSpinRandom", &Emitter::_bTrailSpinRandom),
    b("_bSpiral", &Emitter::_bSpiral),                 f("_fSpiralRadius", &Emitter::_fSpiralRadius),
    f("_fSpiralRadiusMin", &Emitter::_fSpiralRadiusMin), f("_fSpiralRadiusFreq", &Emitter::_fSpiralRadiusFreq),
    f("_fSpiralSpeed", &Emitter::_fSpiralSpeed),       f("_fSpiralRadiusSpeed", &Emitter::_fSpiralRadiusSpeed),
    f("_fSpiralAnglePower", &Emitter::_fSpiralAnglePower), f("_fRate", &Emitter::_fRate),
    f("_fMinRate", &Emitter::_fMinRate),               f("_fRateDuration", &Emitter::_fRateDuration),
    f("_fSpeed", &Emitter::_fSpeed),                   f("_fSpeedMin", &Emitter::_fSpeedMin),
    b("_bSpeedStop", &Emitter::_bSpeedStop),           b("_bAngleRandom", &Emitter::_bAngleRandom),
    f("_fAngleCtrl", &Emitter::_fAngleCtrl),           n("_nSpinRandom", &Emitter::_nSpinRandom),
    f("_fLife", &Emitter::_fLife),                     f("_fLifeMin", &Emitter::_fLifeMin),
    f("_fMass", &Emitter::_fMass),                     f("_fMassMin", &Emitter::_fMassMin),
    f("_fInherit", &Emitter::_fInherit),               f("_fFriction", &Emitter::_fFriction),
    f("_fTwirl", &Emitter::_fTwirl),                   f("_fTwirlMin", &Emitter::_fTwirlMin),
    f("_fTwirlMax", &Emitter::_fTwirlMax),             f("_fBuoyancy", &Emitter::_fBuoyancy),
    f("_fNoise", &Emitter::_fNoise),                   f("_fNoiseFreq", &Emitter::_fNoiseFreq),
    f("_fNoiseAngleMax", &Emitter::_fNoiseAngleMax),   f("_fVortex", &Emitter::_fVortex),
    f("_fGravity", &Emitter::_fGravity),               f("_fWind", &Emitter::_fWind),
    f("_fWindAngle", &Emitter::_fWindAngle),           f("_fWindDelay", &Emitter::_fWindDelay),
    b("_bForcesFollow", &Emitter::_bForcesFollow),     f("_fRed", &Emitter::_fRed),
    f("_fGreen", &Emitter::_fGreen),                   f("_fBlue", &Emitter::_fBlue),
    b("_bTextureRate", &Emitter::_bTextureRate),       f("_fTextureRate", &Emitter::_fTextureRate),
    f("_fTextureRandom", &Emitter::_fTextureRandom),   f("_fTextureLimit", &Emitter::_fTextureLimit),
    b("_bTextureBySpeed", &Emitter::_bTextureBySpeed), b("_bTextureRotate", &Emitter::_bTextureRotate),
    f("_fOpacity", &Emitter::_fOpacity),               b("_bBlendByAge", &Emitter::_bBlendByAge),
    b("_bBlendBySpeed", &Emitter::_bBlendBySpeed),     f("_fBlendFadeIn", &Emitter::_fBlendFadeIn),
    b("_bBlendFadeOut", &Emitter::_bBlendFadeOut),     b("_bBlendInvert", &Emitter::_bBlendInvert),
    b("_bBlendSmooth", &Emitter::_bBlendSmooth),       f("_fScale", &Emitter::_fScale),
    f("_fScaleMin", &Emitter::_fScaleMin),             b("_bScaleByAge", &Emitter::_bScaleByAge),
    b("_bScaleBySpeed", &Emitter::_bScaleBySpeed),     f("_fScaleFadeIn", &Emitter::_fScaleFadeIn),
    b("_bScaleInvert", &Emitter::_bScaleInvert),       b("_bScaleSmooth", &Emitter::_bScaleSmooth),
    b("_bScaleRandom", &Emitter::_bScaleRandom),       n("_nSpriteDiv", &Emitter::_nSpriteDiv),
};

// Copies at most nFieldSize - 1 characters and zero-fills the rest, so the field always ends in a
// terminator; nFieldSize must be at least 1. Example: a 300-character name into the 256-byte
// _lpSpriteGraphic keeps 255 characters, and byte 255 is 0.
void copyBounded(char* szField, size_t nFieldSize, const char* szText) {
    // strnlen bounds the scan, so a long text is not read past nFieldSize - 1 characters.
    size_t nLength = strnlen(szText, nFieldSize - 1);
    memcpy(szField, szText, nLength);
    // Clears from the copied end to the field's end, wiping any tail a longer earlier value left
    // behind.
    memset(szField + nLength, 0, nFieldSize - nLength);
}

}  // namespace

// A null key returns at once. The sheet name is the only key that reads szWord; every other key is
// looked up in kParameters, and a key found nowhere changes nothing.
void CreepingSmokeEmitter::SetParameter(const char* szKey, float fNumber, bool bBoolean, const char* szWord) {
    if (!szKey) return;
    // A null word stores an empty name, which hasSpriteSettings then rejects.
    if (strcmp(szKey, "_lpSpriteGraphic") == 0) {
        const char* szName = szWord ? szWord : "";
        // A name of 256 or more characters is logged, then cut to 255 by copyBounded.
        if (strlen(szName) >= sizeof(_lpSpriteGraphic))
            KPlatform::writeLog("CreepingSmokeEmitter -- sprite name in '%s' is longer than %d characters, cut, "
                                "WARNING",
                                _szPresetFile, static_cast<int>(sizeof(_lpSpriteGraphic) - 1));
        copyBounded(_lpSpriteGraphic, sizeof(_lpSpriteGraphic), szName);
        return;
    }
    // A linear scan in which the first matching entry wins and returns.
    for (const Parameter& parameter : kParameters) {
        if (strcmp(szKey, parameter.szKey) != 0) continue;
        // Only the non-null member pointer is written, so one call sets a single field.
        if (parameter.lpFloat) this->*parameter.lpFloat = fNumber;
        if (parameter.lpInteger) this->*parameter.lpInteger = TruncToInt(fNumber);
        if (parameter.lpBoolean) this->*parameter.lpBoolean = bBoolean;
        // A rate brings its minimum along, unless a smaller minimum is already set.
        if (parameter.lpFloat == &CreepingSmokeEmitter::_fRate && (_fMinRate == 0 || _fMinRate > fNumber))
            _fMinRate = fNumber * 0.5f;
        return;
    }
}

// The name is stored before the text is read and applied, so any warning that prints _szPresetFile
// names this preset. A null name becomes the empty string, and the read is capped at
// kMaxPresetBytes.
void CreepingSmokeEmitter::LoadPreset(const char* szFileName) {
    const char* szName = szFileName ? szFileName : "";
    copyBounded(_szPresetFile, sizeof(_szPresetFile), szName);
    std::string text;
    EmitterTextFile::ReadWholeFile(szName, text, EmitterTextFile::kMaxPresetBytes);
    EmitterPresetFile::Apply(text, *this);
}
