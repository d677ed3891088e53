#pragma once
// The emitter bank's tests: the loader fixture with emitter presets and sprite sheets in the
// data, bank pictures that count their set-ups, the scene hooks the bank asks (fading, held
// emitters, the current scene's name) and a way to run the loader's work one turn at a time
// from inside the bank's waits, so that a test knows exactly when an entry loads.
#include <atomic>
#include <set>
#include <string>

#include "game/assets/EmitterHooks.h"
#include "tests/support/LoaderTestSupport.h"

class CreepingSmokeEmitter;
class EEmitterBankEntry;

namespace emitterbanktest {

// A bank picture that counts setTint, which CreepingSmokeEmitter::SetupSprite calls once.
class SheetPicture : public scenetest::DecodingPicture {
public:
    void setTint(float r, float g, float b, float a) override {
        ++tints;
        DecodingPicture::setTint(r, g, b, a);
    }
    std::atomic<int> tints{0};
    static KGraphic* make() { return new SheetPicture(); }
};

// What the scene objects and the director answer the bank.
struct BankScene {
    static std::set<CreepingSmokeEmitter*> held;
    static std::string sceneName;
    static void install();
};

class EmitterBankTest : public scenetest::LoaderTest {
public:
    // The bank's waits (1 ms pauses) since it was last set to 0, when serveFromPauses or
    // the test's own pause hook counts them.
    static std::atomic<int> pauses;

protected:
    void SetUp() override;
    void TearDown() override;

    // From now on each wait of the bank (each 1 ms pause) runs one turn of the emitter
    // thread and one of the picture thread, on a helper thread, and returns when they are
    // done; the loader threads themselves are not started.
    void serveFromPauses();

    // The bank entry of a name (null when there is none), and the emitter queue's length.
    static EEmitterBankEntry* entry(const std::string& name);
    static int emitterQueueLength();
    // The sprite sheet of a set-up emitter, as the bank's picture.
    static SheetPicture* sheetOf(CreepingSmokeEmitter* lpEmitter);

private:
    EmitterHooks savedHooks_;
};

}  // namespace emitterbanktest
