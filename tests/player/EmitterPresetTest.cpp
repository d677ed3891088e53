// The ".cse" preset reader: keys, defaults, value kinds, the rate rule and the line forms.
#include <cstring>
#include <functional>

#include "game/assets/EmitterPresetFile.h"
#include "tests/player/EmitterTestSupport.h"

namespace {

using emittertest::ParticleTest;
using E = CreepingSmokeEmitter;

// A preset key with its field and construction default.
struct Key {
    // Exactly one of the three member pointers is set, and it says which kind of field the key
    // fills. The default is held as a float for every kind, with booleans as 0 or 1.
    const char* key;
    float E::*f;
    int32_t E::*n;
    bool E::*b;
    float fDefault;
};
// F, N and B each fill the one pointer of their kind and leave the other two null.
Key F(const char* k, float E::*p, float d) { return {k, p, nullptr, nullptr, d}; }
Key N(const char* k, int32_t E::*p, float d) { return {k, nullptr, p, nullptr, d}; }
Key B(const char* k, bool E::*p, float d) { return {k, nullptr, nullptr, p, d}; }

// Reads the field through whichever pointer is set. An integer becomes a float and a boolean
// becomes 1 or 0. A key with none of the three pointers set would be read through the null boolean
// pointer.
float valueOf(const E& e, const Key& k) {
    if (k.f) return e.*k.f;
    if (k.n) return static_cast<float>(e.*k.n);
    return e.*k.b ? 1.0f : 0.0f;
}

const std::vector<Key>& keys() {
    static const std::vector<Key> all = {
        N("_nTracePolygon", &E::_nTracePolygon, 0), B("_bFastForward", &E::_bFastForward, 0),
        F("_fTrailLife", &E::_fTrailLife, 0), N("_nTrailChilds", &E::_nTrailChilds, 0),
        B("_bTrailRandom", &E::_bTrailRandom, 0), B("_bTrailSpinRandom", &E::_bTrailSpinRandom, 0),
        B("_bSpiral", &E::_bSpiral, 0), F("_fSpiralRadius", &E::_fSpiralRadius, 0),
        F("_fSpiralRadiusMin", &E::_fSpiralRadiusMin, 0), F("_fSpiralRadiusFreq", &E::_fSpiralRadiusFreq, 0.01f),
        F("_fSpiralSpeed", &E::_fSpiralSpeed, 0), F("_fSpiralRadiusSpeed", &E::_fSpiralRadiusSpeed, 0),
        F("_fSpiralAnglePower", &E::_fSpiralAnglePower, 1.5707964f), F("_fRate", &E::_fRate, 10),
        F("_fMinRate", &E::_fMinRate, 0), F("_fRateDuration", &E::_fRateDuration, 0),
        F("_fSpeed", &E::_fSpeed, 0), F("_fSpeedMin", &E::_fSpeedMin, 0),
        B("_bSpeedStop", &E::_bSpeedStop, 0), B("_bAngleRandom", &E::_bAngleRandom, 0),
        F("_fAngleCtrl", &E::_fAngleCtrl, 0), N("_nSpinRandom", &E::_nSpinRandom, 0),
        F("_fLife", &E::_fLife, 1), F("_fLifeMin", &E::_fLifeMin, 10), F("_fMass", &E::_fMass, 1),
        F("_fMassMin", &E::_fMassMin, 1), F("_fInherit", &E::_fInherit, 0), F("_fFriction", &E::_fFriction, 0.01f),
        F("_fTwirl", &E::_fTwirl, 0), F("_fTwirlMin", &E::_fTwirlMin, 0), F("_fTwirlMax", &E::_fTwirlMax, 0),
        F("_fBuoyancy", &E::_fBuoyancy, 0), F("_fNoise", &E::_fNoise, 0), F("_fNoiseFreq", &E::_fNoiseFreq, 0),
        F("_fNoiseAngleMax", &E::_fNoiseAngleMax, 1.5707964f), F("_fVortex", &E::_fVortex, 0),
        F("_fGravity", &E::_fGravity, 0), F("_fWind", &E::_fWind, 0), F("_fWindAngle", &E::_fWindAngle, 0),
        F("_fWindDelay", &E::_fWindDelay, 0), B("_bForcesFollow", &E::_bForcesFollow, 0),
        F("_fRed", &E::_fRed, 1), F("_fGreen", &E::_fGreen, 1), F("_fBlue", &E::_fBlue, 1),
        B("_bTextureRate", &E::_bTextureRate, 0), F("_fTextureRate", &E::_fTextureRate, 0),
        F("_fTextureRandom", &E::_fTextureRandom, 1), F("_fTextureLimit", &E::_fTextureLimit, 0),
        B("_bTextureBySpeed", &E::_bTextureBySpeed, 0), B("_bTextureRotate", &E::_bTextureRotate, 0),
        F("_fOpacity", &E::_fOpacity, 1), B("_bBlendByAge", &E::_bBlendByAge, 0),
        B("_bBlendBySpeed", &E::_bBlendBySpeed, 0), F("_fBlendFadeIn", &E::_fBlendFadeIn, 0),
        B("_bBlendFadeOut", &E::_bBlendFadeOut, 0), B("_bBlendInvert", &E::_bBlendInvert, 0),
        B("_bBlendSmooth", &E::_bBlendSmooth, 1), F("_fScale", &E::_fScale, 1), F("_fScaleMin", &E::_fScaleMin, 1),
        B("_bScaleByAge", &E::_bScaleByAge, 0), B("_bScaleBySpeed", &E::_bScaleBySpeed, 0),
        F("_fScaleFadeIn", &E::_fScaleFadeIn, 0), B("_bScaleInvert", &E::_bScaleInvert, 0),
        B("_bScaleSmooth", &E::_bScaleSmooth, 1), B("_bScaleRandom", &E::_bScaleRandom, 0),
        N("_nSpriteDiv", &E::_nSpriteDiv, 0),
    };
    return all;
}

class EmitterPreset : public ParticleTest {
protected:
    // A fresh emitter (no batch) with the preset text read through LoadPreset.
    std::unique_ptr<E> load(const std::string& text) {
        // Every preset test starts from a fresh emitter, so only the defaults and the text written
        // here shape its fields.
        auto emitter = std::make_unique<E>(nullptr);
        emitter->LoadPreset(dir_.write("p.cse", text).c_str());
        return emitter;
    }
};

TEST_F(EmitterPreset, ANewEmitterHasEveryDefault) {
    E emitter(nullptr);
    for (const Key& k : keys()) EXPECT_FLOAT_EQ(valueOf(emitter, k), k.fDefault) << k.key;
    EXPECT_STREQ(emitter._lpSpriteGraphic, "");
    EXPECT_FLOAT_EQ(emitter._fReScale, 1);
    EXPECT_FALSE(emitter._bActive);
}

// A boolean key gets the opposite of its default. Every other key gets 3, which no default in the
// table equals, so a change can always be seen.
TEST_F(EmitterPreset, EveryKeySetsItsOwnField) {
    for (const Key& k : keys()) {
        // A value that differs from every default of its kind.
        std::string value = k.b ? (k.fDefault == 1 ? "0" : "1") : "3";
        auto emitter = load(std::string(k.key) + " " + value + "\n");
        EXPECT_FLOAT_EQ(valueOf(*emitter, k), k.b ? (k.fDefault == 1 ? 0.0f : 1.0f) : 3.0f) << k.key;
        // ... and nothing else moved (the rate brings its minimum along, see below).
        for (const Key& other : keys())
            if (other.key != k.key && !(std::strcmp(k.key, "_fRate") == 0 && std::strcmp(other.key, "_fMinRate") == 0)) {
                EXPECT_FLOAT_EQ(valueOf(*emitter, other), other.fDefault) << k.key << " moved " << other.key;
            }
    }
    EXPECT_STREQ(load("_lpSpriteGraphic smoke/puff.png\n")->_lpSpriteGraphic, "smoke/puff.png");
}

// Only a value that reads as the number 1 turns a boolean on, so 2 and 0.5 give false. "true" is
// no number: the line is skipped and _bScaleSmooth keeps its default of true. Integers lose their
// fraction toward zero. Floats take a sign, a leading dot and an exponent, and stop at the first
// other character, as in "20px" and "1,5". Values that give 0 leave _fSpeed at 0, which is also
// its default.
TEST_F(EmitterPreset, ValueKinds) {
    struct Case {
        const char* line;
        const char* key;
        float expected;
    } cases[] = {
        {"_bSpiral 1", "_bSpiral", 1},          {"_bSpiral 1.0", "_bSpiral", 1},
        {"_bSpiral 1e0", "_bSpiral", 1},        {"_bSpiral 2", "_bSpiral", 0},
        {"_bSpiral 0.5", "_bSpiral", 0},        {"_bScaleSmooth true", "_bScaleSmooth", 1},  // skipped: keeps true
        {"_nTrailChilds 2.9", "_nTrailChilds", 2}, {"_nSpinRandom -1.5", "_nSpinRandom", -1},
        {"_nSpriteDiv 1e12", "_nSpriteDiv", 2147483647.0f},  // saturates instead of overflowing
        {"_fSpeed +2.5", "_fSpeed", 2.5f},      {"_fSpeed -.5", "_fSpeed", -0.5f},
        {"_fSpeed 3e2", "_fSpeed", 300},        {"_fSpeed 20px", "_fSpeed", 20},
        {"_fSpeed 1,5", "_fSpeed", 1},          {"_fSpeed nan", "_fSpeed", 0},
        {"_fSpeed inf", "_fSpeed", 0},          {"_fSpeed 1e39", "_fSpeed", 0},
        {"_fSpeed 0x10", "_fSpeed", 0},         {"_fSpeed .", "_fSpeed", 0},
    };
    for (const Case& c : cases) {
        auto emitter = load(std::string(c.line) + "\n");
        const Key* key = nullptr;
        for (const Key& k : keys())
            if (std::strcmp(k.key, c.key) == 0) key = &k;
        // The assertion stops the test if a case names a key that is missing from the table.
        ASSERT_NE(key, nullptr) << c.key;
        EXPECT_FLOAT_EQ(valueOf(*emitter, *key), c.expected) << c.line;
    }
}

// A rate of R sets the minimum to R/2 unless a smaller minimum was read earlier. For "_fMinRate
// 30" then "_fRate 20", 30 is more than 10, so the minimum becomes 10. With 3 it stays 3. A
// minimum read after the rate is taken as written. A minimum alone leaves the rate at its default
// of 10.
TEST_F(EmitterPreset, RateBringsHalfOfItAsMinimumUnlessASmallerMinimumCameFirst) {
    struct Case {
        const char* text;
        float rate, minRate;
    } cases[] = {
        {"_fRate 20\n", 20, 10},
        {"_fMinRate 3\n_fRate 20\n", 20, 3},
        {"_fMinRate 30\n_fRate 20\n", 20, 10},
        {"_fRate 20\n_fMinRate 3\n", 20, 3},
        {"_fMinRate 3\n", 10, 3},
    };
    for (const Case& c : cases) {
        auto emitter = load(c.text);
        EXPECT_FLOAT_EQ(emitter->_fRate, c.rate) << c.text;
        EXPECT_FLOAT_EQ(emitter->_fMinRate, c.minRate) << c.text;
    }
}

// The key is the first word, with leading blanks and tabs skipped. The value is the word after the
// line's first space character, and it ends at the next space. An indented line's first space
// comes before its key, so the key word is read as its own value. That is why " _lpSpriteGraphic
// puff.png" stores "_lpSpriteGraphic".
TEST_F(EmitterPreset, LineForms) {
    struct Case {
        const char* text;
        float speed;
        const char* sprite;
    } cases[] = {
        {"_fSpeed 3 and more words", 3, ""},
        {"_fSpeed 3\r\n\r\n\r\n_fSpeedMin 1\r", 3, ""},
        {"\n\n_fSpeed 3\r\r", 3, ""},
        {"  _fSpeed 3", 0, ""},                  // indented: its value word is its own key
        {"\t_fSpeed 3", 3, ""},                  // a tab is no space: the key still comes first
        {"_fSpeed\t3", 0, ""},                   // no space character: no value
        {"_fSpeed\t3 4", 4, ""},                 // the value follows the first space
        {"_fSpeed \t 3", 3, ""},                 // blanks and tabs before the value are skipped
        {"_fSpeed", 0, ""},                      // no space at all
        {"_fspeed 3", 0, ""},                    // keys are compared exactly
        {"_fSpeedy 3", 0, ""},
        {"_fSpeed ", 0, ""},                     // an empty value is no number
        {" _lpSpriteGraphic puff.png", 0, "_lpSpriteGraphic"},
        {"_lpSpriteGraphic puff.png extra", 0, "puff.png"},
    };
    for (const Case& c : cases) {
        auto emitter = load(c.text);
        EXPECT_FLOAT_EQ(emitter->_fSpeed, c.speed) << "[" << c.text << "]";
        EXPECT_STREQ(emitter->_lpSpriteGraphic, c.sprite) << "[" << c.text << "]";
    }
    // The same content with mixed line ends and blank lines reads the same.
    auto a = load("_fSpeed 3\n_fLife 2\n_bSpiral 1\n");
    // The same three lines with CR, LF and CRLF ends and extra blank lines must give equal values
    // for every key in the table.
    auto b = load("\r\n_fSpeed 3\r\r\n\n_fLife 2\n\r_bSpiral 1");
    for (const Key& k : keys()) EXPECT_FLOAT_EQ(valueOf(*a, k), valueOf(*b, k)) << k.key;
}

TEST_F(EmitterPreset, AZeroByteInsideALineEndsIt) {
    using namespace std::string_literals;
    // The s suffix makes the whole text one std::string, so the zero byte is kept rather than
    // ending a C string. The 9 after it must not join the 3, and the next line is still read.
    auto emitter = load("_fSpeed 3\0" "9\n_fLife 2\n"s);
    EXPECT_FLOAT_EQ(emitter->_fSpeed, 3);
    EXPECT_FLOAT_EQ(emitter->_fLife, 2);
}

TEST_F(EmitterPreset, SpriteNameIsKeptAsWrittenAndCutAt255Characters) {
    // The sprite name is stored as written, with its case kept and no extension added.
    auto emitter = load("_lpSpriteGraphic Smoke_Sheet\n");
    EXPECT_STREQ(emitter->_lpSpriteGraphic, "Smoke_Sheet");  // no extension added here
    // A 300-character name is cut to 255 characters, and a warning is logged.
    emitter = load("_lpSpriteGraphic " + std::string(300, 'a') + "\n");
    EXPECT_EQ(std::strlen(emitter->_lpSpriteGraphic), 255u);
    EXPECT_TRUE(testsupport::logContains("longer than 255 characters, cut, WARNING"));
}

TEST_F(EmitterPreset, AMissingFileChangesNothingAndLogsTheParserLine) {
    // A good load comes first so that the failed one has values it could lose.
    auto emitter = load("_fSpeed 3\n");
    std::string missing = dir_.str() + "/nothing.cse";
    emitter->LoadPreset(missing.c_str());
    EXPECT_FLOAT_EQ(emitter->_fSpeed, 3);
    EXPECT_TRUE(testsupport::logHas("ESceneParser -- Unable to parse scene: " + missing));
    // The failed load still records the file name, cut to its first 127 characters.
    EXPECT_STREQ(emitter->getPresetFileName(), missing.substr(0, 127).c_str());
}

TEST_F(EmitterPreset, ALaterLoadKeepsWhatItDoesNotName) {
    auto emitter = load("_fSpeed 3\n_fLife 4\n");
    // The second load sets only _fLife. _fSpeed keeps the 3 from the first load rather than going
    // back to its default.
    emitter->LoadPreset(dir_.write("q.cse", "_fLife 5\n").c_str());
    EXPECT_FLOAT_EQ(emitter->_fSpeed, 3);
    EXPECT_FLOAT_EQ(emitter->_fLife, 5);
}

}  // namespace
