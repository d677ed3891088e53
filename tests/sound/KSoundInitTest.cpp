// Starting and stopping the sound system, and its log lines.
#include <gtest/gtest.h>

#include "engine/media/KSound.h"
#include "platform/dsound/Hooks.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace ds = platform::dsound;
using namespace soundtest;

namespace {

// The temporary folder holds the WAV files that the load checks use.
class KSoundInitTest : public SoundTest {
protected:
    testsupport::TempDir dir_;
};

TEST_F(KSoundInitTest, TheFirstSoundStartsTheDevice) {
    KSound first;
    EXPECT_TRUE(testsupport::logHas("Sound: DirectSound initialized"));
    EXPECT_TRUE(testsupport::logHas("Sound: primary buffer started"));
    // The device is started by the first KSound only. A second KSound writes no "Sound:" line at
    // all.
    testsupport::clearLog();
    KSound second;
    EXPECT_FALSE(testsupport::logContains("Sound:"));
}

// Each case makes one startup step fail and expects that step's log line with its result code. It
// also expects the primary buffer never to be reported started. The loads field records whether a
// sample still loads after that failure: only a failed device creation stops it.
TEST_F(KSoundInitTest, EachFailedStepLogsItsResult) {
    struct Case {
        ds::Operation op;
        const char* line;
        bool loads;  // sounds still work after the failure
    } cases[] = {
        {ds::Operation::CreateDevice, "Sound: DirectSoundCreate returned 0x80D50004, ERROR", false},
        {ds::Operation::SetCooperativeLevel, "Sound: SetCooperativeLevel returned 0x80D50004, ERROR", true},
        {ds::Operation::CreatePrimaryBuffer, "Sound: CreateSoundBuffer (primary) returned 0x80D50004, ERROR", true},
        {ds::Operation::SetFormat, "Sound: SetFormat (primary) returned 0x80D50004, ERROR", true},
        {ds::Operation::PlayPrimary, "Sound: play (primary) returned 0x80D50004, ERROR", true},
    };
    const std::string file = dir_.write("c.wav", wav(1, kRate, 16, bytesOf(constant(9, 100))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testsupport::clearLog();
        // The failure is injected before the KSound is built, so that the device startup in its
        // constructor meets it.
        ds::hooks::injectFailure(c.op, ds::kErrNoDriver);
        {
            KSound s;
            EXPECT_TRUE(testsupport::logHas(c.line));
            EXPECT_FALSE(testsupport::logHas("Sound: primary buffer started"));
            EXPECT_EQ(s.loadSample(file.c_str(), 100, false, 1), c.loads);
        }
        // Shutting down after each case makes the next KSound start the device again, so the next
        // injected failure is reached.
        KSound::shutdown();
    }
}

TEST_F(KSoundInitTest, ShutdownFreesEverySoundAndALaterSoundStartsAgain) {
    KSound sample, stream;
    ASSERT_TRUE(sample.loadSample(dir_.write("c.wav", wav(1, kRate, 16, bytesOf(constant(9, 100)))).c_str(), 100,
                                  true, 1));
    ASSERT_TRUE(stream.loadStream(dir_.write("m.ogg", ogg(sine(440, 0.5, kRate, 0.3), 1, kRate)).c_str()));
    sample.playSample();
    stream.playStream(true);
    KSound::shutdown();
    EXPECT_FALSE(sample.isPlaying());
    EXPECT_FALSE(stream.isPlaying());
    // After shutdown the sample's buffers are freed, and playing it again has no effect.
    sample.playSample();  // freed: nothing happens
    testsupport::clearLog();
    KSound again;
    EXPECT_TRUE(testsupport::logHas("Sound: DirectSound initialized"));
    // The restarted device can load the same file from the temporary folder again.
    EXPECT_TRUE(sample.loadSample(dir_.str().append("/c.wav").c_str(), 100, false, 1));
}

TEST_F(KSoundInitTest, AFailedLockIsLogged) {
    KSound s;
    // The last argument of 2 lets the failure reach both locks the load makes, as the two log
    // lines below show: one while creating the secondary buffer and one while writing the sample.
    ds::hooks::injectFailure(ds::Operation::Lock, ds::kErrInvalidCall, 2);
    EXPECT_FALSE(s.loadSample(dir_.write("c.wav", wav(1, kRate, 16, bytesOf(constant(9, 100)))).c_str(), 100,
                              false, 1));
    EXPECT_TRUE(testsupport::logHas("Sound: Lock (create secondary) returned 0x80D50002, ERROR"));
    EXPECT_TRUE(testsupport::logHas("Sound: Lock (sample) returned 0x80D50002, ERROR"));
}

}  // namespace
