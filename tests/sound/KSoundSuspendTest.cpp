// suspendAll and resumeAll: what pauses, what comes back, what is ignored meanwhile.
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/KSound.h"
#include "platform/dsound/Hooks.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace ds = platform::dsound;
using namespace soundtest;

namespace {

class KSoundSuspendTest : public SoundTest {
protected:
    // The sounds are made after the base set-up has chosen the pull mixer.
    void SetUp() override {
        SoundTest::SetUp();
        // All three are made before any file is loaded, so a failed ASSERT in a later load still
        // leaves every pointer set for TearDown.
        loop_ = std::make_unique<KSound>();
        once_ = std::make_unique<KSound>();
        stream_ = std::make_unique<KSound>();
        // A looping ramp (its value tells where it is), a looping stream and a one-shot.
        std::vector<int16_t> ramp(20000);
        // Each sample holds its own index, so a rendered value names the frame it came from. The
        // 20000 values stay below 32767, so no cast wraps.
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i);
        ASSERT_TRUE(loop_->loadSample(dir_.write("ramp.wav", wav(1, kRate, 16, bytesOf(ramp))).c_str(), 100, true, 1));
        ASSERT_TRUE(once_->loadSample(
            dir_.write("once.wav", wav(1, kRate, 16, bytesOf(constant(500, kRate)))).c_str(), 100, false, 1));
        ASSERT_TRUE(stream_->loadStream(dir_.write("m.ogg", ogg(sine(440, 1.5, kRate, 0.3, 2), 2, kRate)).c_str()));
    }
    void startAll() {
        loop_->playSample();
        once_->playSample();
        stream_->playStream(true);
    }

    // The sounds are destroyed before SoundTest::TearDown calls KSound::shutdown, so no KSound
    // outlives the system it was made under.
    void TearDown() override {
        loop_.reset();
        once_.reset();
        stream_.reset();
        SoundTest::TearDown();
    }

    testsupport::TempDir dir_;
    std::unique_ptr<KSound> loop_, once_, stream_;
};

// After 0.2 s of play, suspendAll reports all three sounds as not playing and renders silence.
// setGlobalVolumes, playSample and loadSample then have no effect until resumeAll.
TEST_F(KSoundSuspendTest, EverythingIsSilentAndGlobalVolumesAreIgnored) {
    startAll();
    render(framesOf(0.2));
    KSound::suspendAll();
    EXPECT_FALSE(loop_->isPlaying());
    EXPECT_FALSE(stream_->isPlaying());
    EXPECT_FALSE(once_->isPlaying());
    EXPECT_EQ(peak(render(framesOf(0.5)), 0, framesOf(0.5)), 0);
    KSound::setGlobalVolumes(0, 0);  // ignored
    loop_->playSample();              // ignored
    // loadSample is refused during suspension, even for a file that exists.
    EXPECT_FALSE(loop_->loadSample(dir_.str().append("/ramp.wav").c_str(), 100, true, 1));
    EXPECT_EQ(peak(render(framesOf(0.1)), 0, framesOf(0.1)), 0);
    KSound::resumeAll();
    // Only loop_ is left sounding. If setGlobalVolumes(0, 0) had been applied, its first frame
    // would be 0.
    once_->stopSample();
    stream_->stopStream();
    auto out = render(4);
    EXPECT_NE(out[0], 0);  // the sample volume is still 100
}

// The reference plays 0.3 s, then records 1.0 s. The suspended run must give the same second, so
// the 0.7 s rendered while suspended moved neither cursor. once_ ends up stopped, so it adds
// nothing and the reference can leave it out.
TEST_F(KSoundSuspendTest, ResumeContinuesWhatWasPlayingWherePaused) {
    // Reference: the same sounds without a suspension.
    KSound refLoop, refStream;
    std::vector<int16_t> ramp(20000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i);
    ASSERT_TRUE(refLoop.loadSample(dir_.write("r.wav", wav(1, kRate, 16, bytesOf(ramp))).c_str(), 100, true, 1));
    // Reuses the stream file that SetUp wrote.
    ASSERT_TRUE(refStream.loadStream(dir_.str().append("/m.ogg").c_str()));
    refLoop.playSample();
    refStream.playStream(true);
    render(framesOf(0.3));
    const auto reference = render(framesOf(1.0));
    // Stopped before the fixture's sounds start, so they do not mix into the compared run.
    refLoop.stopSample();
    refStream.stopStream();

    loop_->playSample();
    stream_->playStream(true);
    once_->playSample();
    render(framesOf(0.3));
    KSound::suspendAll();
    render(framesOf(0.7));
    KSound::resumeAll();
    EXPECT_TRUE(loop_->isPlaying());
    EXPECT_TRUE(stream_->isPlaying());
    EXPECT_FALSE(once_->isPlaying());  // a one-shot stays stopped
    EXPECT_EQ(render(framesOf(1.0)), reference);
}

// A sound the game paused itself is not restarted by resumeAll; pause(false) still restarts it
// afterwards.
TEST_F(KSoundSuspendTest, ResumeOnlyWhatSuspendPaused) {
    loop_->playSample();
    stream_->playStream(true);
    stream_->pause(true);  // paused by the game: suspension leaves it alone
    KSound::suspendAll();
    KSound::resumeAll();
    EXPECT_TRUE(loop_->isPlaying());
    EXPECT_FALSE(stream_->isPlaying());
    stream_->pause(false);
    EXPECT_TRUE(stream_->isPlaying());
}

TEST_F(KSoundSuspendTest, ALostBufferOnResumeIsReloaded) {
    loop_->playSample();
    render(1000);
    KSound::suspendAll();
    // The injected error hits the next play call, which is the one resumeAll makes.
    ds::hooks::injectFailure(ds::Operation::Play, ds::kErrBufferLost);
    KSound::resumeAll();
    EXPECT_TRUE(testsupport::logHas("Sound: buffer lost, reloading sample before resuming"));
    EXPECT_TRUE(loop_->isPlaying());
    // Play stopped after 1000 frames and the ramp holds its index, so resuming from the same spot
    // gives 1000.
    EXPECT_EQ(render(1)[0], 1000);  // from where it paused
}

// Any other play error on resume is only logged, and the sample stays paused, so a later
// pause(false) can still start it.
TEST_F(KSoundSuspendTest, AFailedResumeLeavesTheSamplePaused) {
    loop_->playSample();
    KSound::suspendAll();
    ds::hooks::injectFailure(ds::Operation::Play, ds::kErrInvalidCall);
    KSound::resumeAll();
    EXPECT_TRUE(testsupport::logHas("Sound: Play returned 0x80D50002 for sample when resuming, WARNING"));
    EXPECT_FALSE(loop_->isPlaying());
    loop_->pause(false);
    EXPECT_TRUE(loop_->isPlaying());
}

}  // namespace
