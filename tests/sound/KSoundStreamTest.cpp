// Streams and callback streams: refills, the end, looping, pause and destruction.
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/KSound.h"
#include "platform/dsound/Hooks.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace ds = platform::dsound;
using namespace soundtest;

namespace {

// One second of stereo: a 1 kHz tone for the first 0.1 s, then silence. Its start is easy
// to find again.
std::vector<int16_t> markedSecond() {
    // A 0.1 s stereo tone, padded with zeros to kRate × 2 samples, which is one second of
    // interleaved stereo.
    std::vector<int16_t> pcm = sine(1000, 0.1, kRate, 0.5, 2);
    pcm.resize(static_cast<size_t>(kRate) * 2, 0);
    return pcm;
}

// The window is given in seconds and measured on the left channel.
double windowRms(const std::vector<int16_t>& out, double from, double to) {
    return rms(out, 0, framesOf(from), framesOf(to - from));
}

class KSoundStreamTest : public SoundTest {
protected:
    std::string markedFile() { return dir_.write("marked.ogg", ogg(markedSecond(), 2, kRate)); }
    testsupport::TempDir dir_;
};

TEST_F(KSoundStreamTest, ANonLoopingStreamStopsByItselfAfterItsLastHalf) {
    KSound s;
    ASSERT_TRUE(s.loadStream(markedFile().c_str()));
    s.playStream(false);
    EXPECT_TRUE(s.isPlaying());
    auto first = render(framesOf(0.95));
    EXPECT_GT(windowRms(first, 0.02, 0.08), 5000);
    EXPECT_LT(windowRms(first, 0.2, 0.95), 200);
    EXPECT_TRUE(s.isPlaying());  // the whole second is played
    auto rest = render(framesOf(0.6));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(peak(rest, 0, rest.size() / 2), 200);  // the start is not heard again
}

TEST_F(KSoundStreamTest, ALoopingStreamRepeatsItsStartEverySecond) {
    KSound s;
    ASSERT_TRUE(s.loadStream(markedFile().c_str()));
    s.playStream(true);
    // With looping, the tone reappears at 0, 1, 2 and 3 s, with silence from 0.3 s to 0.9 s within
    // each second.
    auto out = render(framesOf(3.1));
    for (double t : {0.0, 1.0, 2.0, 3.0}) {
        SCOPED_TRACE(t);
        EXPECT_GT(windowRms(out, t + 0.02, t + 0.08), 5000);
        if (t < 3.0) {
            EXPECT_LT(windowRms(out, t + 0.3, t + 0.9), 200);
        }
    }
    EXPECT_TRUE(s.isPlaying());
    s.stopStream();
    EXPECT_FALSE(s.isPlaying());
    // After stopStream, the output is fully silent.
    EXPECT_EQ(peak(render(1024), 0, 1024), 0);
}

TEST_F(KSoundStreamTest, StopRewindsAndPlayStartsOver) {
    KSound s;
    ASSERT_TRUE(s.loadStream(markedFile().c_str()));
    s.playStream(false);
    render(framesOf(0.5));
    // Stopping halfway rewinds the stream, so the next play begins again with the tone.
    s.stopStream();
    s.playStream(false);
    EXPECT_GT(windowRms(render(framesOf(0.1)), 0.02, 0.08), 5000);
}

TEST_F(KSoundStreamTest, AStreamShorterThanItsBufferStillPlays) {
    KSound once, loop;
    // Both files are only 0.1 s long, which is less than one stream buffer. The looping one
    // repeats the tone without a gap, so 0.5 s to 1.0 s stays loud.
    ASSERT_TRUE(once.loadStream(dir_.write("s.ogg", ogg(sine(1000, 0.1, kRate, 0.5, 2), 2, kRate)).c_str()));
    ASSERT_TRUE(loop.loadStream(dir_.write("t.ogg", ogg(sine(1000, 0.1, kRate, 0.5, 2), 2, kRate)).c_str()));
    once.playStream(false);
    auto out = render(framesOf(0.6));
    EXPECT_GT(windowRms(out, 0.02, 0.08), 5000);
    EXPECT_FALSE(once.isPlaying());
    loop.playStream(true);
    out = render(framesOf(1.0));
    EXPECT_GT(windowRms(out, 0.5, 1.0), 5000);
    EXPECT_TRUE(loop.isPlaying());
}

// A callback stream of a counting pattern whose period does not divide the halves.
struct Pattern {
    // This frame count does not divide the buffer halves evenly, so wraps fall in the middle of a
    // refill.
    static constexpr int32_t kFrames = 13230;  // 0.3 s
    int32_t position = 0;  // frames
    int resets = 0;
    int64_t delivered = 0;  // bytes
    bool failAfterFirstPass = false;

    // Values run from 1 to 1000 and are never 0, so any silent output frame stands out from the
    // pattern.
    static int16_t valueAt(int32_t frame) { return static_cast<int16_t>(frame % 1000 + 1); }

    static void reset(void* p) {
        auto* self = static_cast<Pattern*>(p);
        self->position = 0;
        ++self->resets;
    }
    // Each call gives at most bytes/4 frames, since a stereo 16-bit frame is 4 bytes. It returns 0
    // once the pattern is used up. Once failAfterFirstPass is set and a second reset has happened,
    // it returns -1.
    static int32_t fill(void* p, unsigned char* buffer, int32_t bytes) {
        auto* self = static_cast<Pattern*>(p);
        if (self->failAfterFirstPass && self->resets > 1) return -1;
        const int32_t frames = std::min(bytes / 4, kFrames - self->position);
        for (int32_t i = 0; i < frames; ++i) {
            const auto v = static_cast<uint16_t>(valueAt(self->position + i));
            for (int c = 0; c < 2; ++c) {
                // The value is written little-endian, the same on both channels.
                buffer[4 * i + 2 * c] = static_cast<unsigned char>(v);
                buffer[4 * i + 2 * c + 1] = static_cast<unsigned char>(v >> 8);
            }
        }
        self->position += frames;
        self->delivered += frames * 4;
        return frames * 4;
    }
};

TEST_F(KSoundStreamTest, ALoopingCallbackStreamResetsOncePerWrap) {
    Pattern pattern;
    KSound s;
    ASSERT_TRUE(s.openCallbackStream(2, 16, kRate, &Pattern::reset, &Pattern::fill, &pattern, 8192));
    s.playStream(true);
    EXPECT_EQ(pattern.resets, 1);  // before the first fill
    const uint32_t frames = framesOf(2.0);
    auto out = render(frames);
    for (uint32_t i = 0; i < frames; ++i)
        ASSERT_EQ(out[2 * i], Pattern::valueAt(static_cast<int32_t>(i % Pattern::kFrames))) << "frame " << i;
    // One reset happens before the first fill, plus one per full period delivered. Two seconds
    // divided by 0.3 s is about 6.7 periods, so at least 7 resets.
    EXPECT_EQ(pattern.resets, 1 + pattern.delivered / (Pattern::kFrames * 4));
    EXPECT_GE(pattern.resets, 7);
}

TEST_F(KSoundStreamTest, ANonLoopingCallbackStreamEnds) {
    Pattern pattern;
    KSound s;
    ASSERT_TRUE(s.openCallbackStream(2, 16, kRate, &Pattern::reset, &Pattern::fill, &pattern, 8192));
    s.playStream(false);
    auto out = render(framesOf(0.5));
    // The last pattern frame is played, followed by silence. The stream stops without a second
    // reset.
    EXPECT_EQ(out[2 * (Pattern::kFrames - 1)], Pattern::valueAt(Pattern::kFrames - 1));
    EXPECT_EQ(out[2 * Pattern::kFrames], 0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(pattern.resets, 1);
}

TEST_F(KSoundStreamTest, ALoopingStreamWhoseDecodingFailsStops) {
    Pattern pattern;
    pattern.failAfterFirstPass = true;
    KSound s;
    ASSERT_TRUE(s.openCallbackStream(2, 16, kRate, &Pattern::reset, &Pattern::fill, &pattern, 8192));
    s.playStream(true);
    render(framesOf(1.0));
    // The fill fails on the second pass, which stops the stream. Nothing is played afterwards, not
    // even the stale buffer half.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(peak(render(2048), 0, 2048), 0);  // no stale half replayed
}

TEST_F(KSoundStreamTest, CallbackStreamArgumentsAreChecked) {
    Pattern pattern;
    KSound s;
    // Each of these opens fails: a null fill callback, a zero buffer size, 24 bits, a first
    // argument of 65538, or a buffer size of 0x7FFFFFFF. After all of them, play has nothing to
    // start.
    EXPECT_FALSE(s.openCallbackStream(2, 16, kRate, &Pattern::reset, nullptr, &pattern, 8192));
    EXPECT_FALSE(s.openCallbackStream(2, 16, kRate, &Pattern::reset, &Pattern::fill, &pattern, 0));
    EXPECT_FALSE(s.openCallbackStream(2, 24, kRate, &Pattern::reset, &Pattern::fill, &pattern, 8192));
    EXPECT_FALSE(s.openCallbackStream(65538, 16, kRate, &Pattern::reset, &Pattern::fill, &pattern, 8192));
    EXPECT_FALSE(s.openCallbackStream(2, 16, kRate, &Pattern::reset, &Pattern::fill, &pattern, 0x7FFFFFFF));
    s.playStream(true);
    EXPECT_FALSE(s.isPlaying());
}

// Renders a looping stream for `before` seconds, optionally paused for a while, then `after`.
std::vector<int16_t> playAround(KSound& s, double before, double pausedFor, double after) {
    s.playStream(true);
    render(framesOf(before));
    if (pausedFor > 0) {
        // While paused, the output is silent and isPlaying is false. Only pause(false) resumes the
        // stream.
        s.pause(true);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(peak(render(framesOf(pausedFor)), 0, framesOf(pausedFor)), 0);
        s.playStream(true);  // a paused stream is only restarted by resuming it
        EXPECT_FALSE(s.isPlaying());
        s.pause(false);
    }
    return render(framesOf(after));
}

TEST_F(KSoundStreamTest, PauseContinuesWherePaused) {
    const auto music = ogg(sine(440, 0.7, kRate, 0.4, 2), 2, kRate);
    KSound a, b;
    ASSERT_TRUE(a.loadStream(dir_.write("a.ogg", music).c_str()));
    ASSERT_TRUE(b.loadStream(dir_.write("b.ogg", music).c_str()));
    const auto reference = playAround(a, 0.43, 0, 1.0);
    a.stopStream();
    const auto paused = playAround(b, 0.43, 0.5, 1.0);
    // The paused run must match the unpaused one sample for sample, so the pause loses and repeats
    // nothing.
    EXPECT_EQ(paused, reference);
}

TEST_F(KSoundStreamTest, DestroyingAPlayingStreamUnlinksIt) {
    auto s = std::make_unique<KSound>();
    ASSERT_TRUE(s->loadStream(markedFile().c_str()));
    s->playStream(true);
    ASSERT_TRUE(KSoundTestAccess::inPlayingList(*s));
    // Destroying the playing stream takes it off the playing list, so the render afterwards is
    // silent.
    s.reset();
    EXPECT_EQ(peak(render(framesOf(0.5)), 0, framesOf(0.5)), 0);
}

TEST_F(KSoundStreamTest, AStreamWhoseBufferIsLostGetsASilentOne) {
    KSound s;
    ASSERT_TRUE(s.loadStream(markedFile().c_str()));
    // A lost buffer on Play is replaced with a silent one and a warning is logged. After stop and
    // play, the real sound comes back.
    ds::hooks::injectFailure(ds::Operation::Play, ds::kErrBufferLost);
    s.playStream(true);
    EXPECT_TRUE(testsupport::logHas("Sound: buffer lost, re-creating for stream"));
    EXPECT_TRUE(testsupport::logHas("Sound: Play returned 0x80D50007 for stream, WARNING"));
    EXPECT_EQ(peak(render(framesOf(0.3)), 0, framesOf(0.3)), 0);
    s.stopStream();
    s.playStream(true);
    EXPECT_GT(windowRms(render(framesOf(0.1)), 0.02, 0.08), 5000);
}

TEST_F(KSoundStreamTest, VolumeFollowsTheGlobalStreamPercentage) {
    KSound s;
    ASSERT_TRUE(s.loadStream(markedFile().c_str()));
    s.playStream(true);
    const double full = windowRms(render(framesOf(0.1)), 0.02, 0.08);
    s.stopStream();
    // A global stream percentage of 50 gives the same ≈ 0.3842 amplitude ratio as a sample volume
    // of 50.
    KSound::setGlobalVolumes(50, 100);
    s.playStream(true);
    EXPECT_NEAR(windowRms(render(framesOf(0.1)), 0.02, 0.08) / full, 0.3842, 0.004);
}

}  // namespace
