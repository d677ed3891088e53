// Samples: the volume law, the tables, voice rotation, WAV and Ogg loading.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/KThread.h"
#include "engine/media/KSound.h"
#include "platform/dsound/Hooks.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace ksound_sample_test {

namespace ds = platform::dsound;
using namespace soundtest;

// The temporary folder holds the files each test writes and loads.
class KSoundSampleTest : public SoundTest {
protected:
    // Loads a file written into the temporary folder by its full path.
    bool load(KSound& s, const std::string& name, const std::vector<uint8_t>& bytes, int32_t voices = 1,
              bool loop = false, int32_t volume = 100) {
        // Writes the bytes under the given name and loads that full path. By default this means
        // one voice, no loop and volume 100.
        return s.loadSample(dir_.write(name, bytes).c_str(), volume, loop, voices);
    }
    std::string path(const std::string& name, const std::vector<uint8_t>& bytes) { return dir_.write(name, bytes); }

    testsupport::TempDir dir_;
};

// RMS of the left channel over 0.1 s in the middle of a fresh play.
double playedRms(KSound& s) {
    // Each call starts a fresh play and renders 0.2 s, then measures 0.05 s to 0.15 s so that the
    // onset is left out.
    s.playSample();
    auto out = render(framesOf(0.2));
    s.stopSample();
    return rms(out, 0, framesOf(0.05), framesOf(0.1));
}

// The expected ratios follow the volume table read as hundredths of a decibel. For example, volume
// 50 maps to -831, and 10^(-831/2000) ≈ 0.3842. Volume 10 maps to -2761, giving ≈ 0.0416. Each
// ratio may be off by 1% of itself.
TEST_F(KSoundSampleTest, VolumeLawOnAOneKilohertzSine) {
    KSound s;
    ASSERT_TRUE(load(s, "sine.ogg", ogg(sine(1000, 1.0, kRate, 0.5), 1, kRate)));
    const double full = playedRms(s);
    ASSERT_GT(full, 10000);
    struct Case {
        int32_t volume, sampleVolume;
        double ratio;
    } cases[] = {{50, 100, 0.3842}, {10, 100, 0.0416}, {100, 80, 0.7352}, {100, 100, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " global " << c.sampleVolume);
        KSound::setGlobalVolumes(100, c.sampleVolume);
        s.setVolume(c.volume);
        EXPECT_NEAR(playedRms(s) / full, c.ratio, c.ratio * 0.01);
    }
    // Volume 0 maps to the table's floor of -10000, and the check expects true silence, not just a
    // quiet signal.
    s.setVolume(0);
    s.playSample();
    auto out = render(framesOf(0.1));
    EXPECT_EQ(peak(out, 0, out.size() / 2), 0);
}

TEST_F(KSoundSampleTest, VolumeAndPanTables) {
    // The pan table is symmetric around 0. Only the full sides, -100 and 100, reach the ±10000
    // extremes.
    KSound s;  // the first sound builds the tables
    const std::pair<int, int32_t> volume[] = {{0, -10000}, {1, -5523}, {10, -2761}, {25, -1662}, {50, -831},
                                              {75, -345},  {90, -126}, {99, -12},    {100, 0}};
    for (auto [percent, entry] : volume) EXPECT_EQ(KSoundTestAccess::volumeEntry(percent), entry) << percent;
    const std::pair<int, int32_t> pan[] = {{-90, -5000}, {-50, -1505}, {-10, -228}, {0, 0}, {50, 1505}, {90, 5000}};
    for (auto [p, entry] : pan) EXPECT_EQ(KSoundTestAccess::panEntry(p), entry) << p;
    EXPECT_EQ(KSoundTestAccess::panEntry(-100), -10000);
    EXPECT_EQ(KSoundTestAccess::panEntry(100), 10000);
}

TEST_F(KSoundSampleTest, VolumesOutsideTheRangeAreClamped) {
    KSound s;
    ASSERT_TRUE(load(s, "c.wav", wav(1, kRate, 16, bytesOf(constant(10000, kRate)))));
    // A volume of 250 acts as 100, so the constant 10000 passes through unchanged. A volume of -5
    // acts as 0 and gives silence.
    s.setVolume(250);
    s.playSample();
    EXPECT_EQ(render(4)[0], 10000);
    s.setVolume(-5);
    s.playSample();
    EXPECT_EQ(render(4)[0], 0);
}

TEST_F(KSoundSampleTest, FivePlaysOnFourVoicesRestartTheFirst) {
    KSound s;
    // Five plays on four voices: the fifth restarts the first voice. All four voices then sound at
    // once, so 4 × 4000 = 16000 on each channel.
    ASSERT_TRUE(load(s, "c.wav", wav(1, kRate, 16, bytesOf(constant(4000, kRate))), 4));
    for (int i = 0; i < 5; ++i) {
        s.playSample();
        render(framesOf(0.01));  // five plays within 50 ms
    }
    auto out = render(8);
    EXPECT_EQ(out[0], 16000);
    EXPECT_EQ(out[1], 16000);
}

TEST_F(KSoundSampleTest, VoiceCountIsClampedToSixteen) {
    KSound s;
    // A request for 20 voices is held to 16. Twenty plays therefore sound 16 voices, and 16 × 1000
    // = 16000.
    ASSERT_TRUE(load(s, "c.wav", wav(1, kRate, 16, bytesOf(constant(1000, kRate))), 20));
    EXPECT_EQ(KSoundTestAccess::voiceCount(s), 16);
    for (int i = 0; i < 20; ++i) s.playSample();
    EXPECT_EQ(render(4)[0], 16000);

    KSound none;
    ASSERT_TRUE(load(none, "c.wav", wav(1, kRate, 16, bytesOf(constant(1000, kRate))), 0));
    // The first sound is stopped so that the silence check only measures `none`, the sound loaded
    // with zero voices. That sound loads but cannot play.
    s.stopSample();
    none.playSample();
    EXPECT_FALSE(none.isPlaying());
    EXPECT_EQ(peak(render(64), 0, 64), 0);
}

TEST_F(KSoundSampleTest, ANonLoopingSampleEndsAndALoopingOneGoesOn) {
    KSound once, loop;
    ASSERT_TRUE(load(once, "a.wav", wav(1, kRate, 16, bytesOf(constant(100, 1000)))));
    ASSERT_TRUE(load(loop, "b.wav", wav(1, kRate, 16, bytesOf(constant(100, 1000))), 1, true));
    once.playSample();
    loop.playSample();
    EXPECT_TRUE(once.isPlaying());
    // The 1500 rendered frames outlast the 1000-frame sample. The one-shot sound has ended while
    // the looping one still outputs 100.
    render(1500);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(render(1)[0], 100);
    loop.stopSample();
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(KSoundSampleTest, WavEdgeCases) {
    const auto pcm = bytesOf(constant(3000, 400));
    // The RIFF size claims more than the file holds: what is there plays.
    {
        KSound s;
        // The RIFF header claims 100000 bytes. All 400 frames present still play, and frame 400 is
        // silent. The output is interleaved stereo, so index 2 × 399 is the left sample of frame
        // 399.
        ASSERT_TRUE(load(s, "long.wav", wav(1, kRate, 16, pcm, 100000)));
        s.playSample();
        auto out = render(500);
        EXPECT_EQ(out[2 * 399], 3000);
        EXPECT_EQ(out[2 * 400], 0);
    }
    // A data chunk that claims more than the RIFF size is cut at the limit.
    {
        std::vector<uint8_t> file = wav(1, kRate, 16, pcm);
        file[40] = 0xFF, file[41] = 0xFF, file[42] = 0xFF, file[43] = 0xFF;  // data length
        KSound s;
        ASSERT_TRUE(load(s, "cut.wav", file));
        s.playSample();
        auto out = render(500);
        EXPECT_EQ(out[2 * 399], 3000);
        EXPECT_EQ(out[2 * 400], 0);
    }
    // "fmt " without "data": the voice of zero bytes cannot be made.
    {
        // Cut to 36 bytes, the file keeps the RIFF header and the "fmt " chunk but has no data.
        // The zero-length secondary buffer fails, and the log records it.
        std::vector<uint8_t> file = wav(1, kRate, 16, {});
        file.resize(36);
        patchRiffSize(file);
        KSound s;
        EXPECT_FALSE(load(s, "nodata.wav", file));
        EXPECT_TRUE(testsupport::logContains("Sound: CreateSoundBuffer (secondary) returned 0x"));
    }
    // A huge unknown chunk before "data", a "fmt " chunk cut short, no RIFF header.
    {
        std::vector<uint8_t> file = riffHeader();
        // The junk chunk claims 0xFFFFFFF0 bytes. The "fmt " chunk below claims 16 bytes but holds
        // only 4. A file with no RIFF header is tried last. Each of the three loads fails.
        appendChunk(file, "junk", {1, 2, 3, 4}, 0xFFFFFFF0u);
        appendChunk(file, "data", pcm, static_cast<uint32_t>(pcm.size()));
        patchRiffSize(file);
        KSound s;
        EXPECT_FALSE(load(s, "junk.wav", file));
        std::vector<uint8_t> shortFmt = riffHeader();
        appendChunk(shortFmt, "fmt ", {1, 0, 1, 0}, 16);
        patchRiffSize(shortFmt);
        EXPECT_FALSE(load(s, "short.wav", shortFmt));
        EXPECT_FALSE(load(s, "text.wav", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    }
    // 8-bit stereo at 22050 Hz: unsigned samples, converted and resampled.
    {
        std::vector<uint8_t> u8;
        // Unsigned 8-bit samples centre on 128. So 192 becomes (192 − 128) × 256 = 16384 and 64
        // becomes -16384 after conversion and resampling. out[100] and out[101] are the left and
        // right samples of frame 50.
        for (int i = 0; i < 2205; ++i) u8.insert(u8.end(), {192, 64});
        KSound s;
        ASSERT_TRUE(load(s, "u8.wav", wav(2, 22050, 8, u8)));
        s.playSample();
        auto out = render(100);
        EXPECT_EQ(out[100], 16384);
        EXPECT_EQ(out[101], -16384);
    }
}

TEST_F(KSoundSampleTest, FormatComesFromTheExtension) {
    const auto wave = wav(1, kRate, 16, bytesOf(constant(5, 100)));
    const auto vorbis = ogg(sine(440, 0.2, kRate, 0.3), 1, kRate);
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
        bool loads;
    } cases[] = {
        {"x.WAV", wave, true},    {"x.wav", wave, true},   {"y.OgG", vorbis, true}, {"x.mp3", wave, false},
        {"x", wave, false},       {"x.wav.txt", wave, false}, {"x.ogg", wave, false}, {"y.wav", vorbis, false},
    };
    for (const Case& c : cases) {
        KSound s;
        EXPECT_EQ(load(s, c.name, c.bytes), c.loads) << c.name;
        EXPECT_EQ(s.isPlaying(), false);
    }
    KSound s;
    EXPECT_FALSE(s.loadSample(dir_.str().append("/missing.ogg").c_str(), 100, false, 1));
    // A missing file fails to load as a sample. A WAV file fails to load as a stream.
    EXPECT_FALSE(s.loadStream(path("x.wav", wave).c_str()));  // a stream is Ogg Vorbis only
}

TEST_F(KSoundSampleTest, LoadsFromMemory) {
    const auto vorbis = ogg(sine(440, 0.3, 22050, 0.5), 2, 22050);
    KSound s;
    ASSERT_TRUE(s.loadSampleFromMemory(reinterpret_cast<const char*>(vorbis.data()),
                                       static_cast<int32_t>(vorbis.size()), 1, 100, false, 4));
    EXPECT_EQ(KSoundTestAccess::voiceCount(s), 4);
    s.playSample();
    // Index 1 is the right channel of this stereo file.
    EXPECT_GT(rms(render(framesOf(0.2)), 1, framesOf(0.05), framesOf(0.1)), 5000);
    // These loads are each expected to fail: a size of 100 bytes, shorter than the data, a
    // negative size, and a third argument of 7 where 1 worked.
    EXPECT_FALSE(s.loadSampleFromMemory(reinterpret_cast<const char*>(vorbis.data()), 100, 1, 100, false, 4));
    EXPECT_FALSE(s.loadSampleFromMemory(reinterpret_cast<const char*>(vorbis.data()), -1, 1, 100, false, 4));
    EXPECT_FALSE(s.loadSampleFromMemory(reinterpret_cast<const char*>(vorbis.data()),
                                        static_cast<int32_t>(vorbis.size()), 7, 100, false, 4));
    // The play started above does not survive the failed reloads.
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(KSoundSampleTest, ALostBufferIsReloadedFromTheKeptBytes) {
    KSound s;
    ASSERT_TRUE(load(s, "c.ogg", ogg(sine(500, 0.5, kRate, 0.5), 1, kRate), 2));
    // A single lost buffer on Play is reloaded from the bytes kept at load time. The sound then
    // plays with no warning.
    ds::hooks::injectFailure(ds::Operation::Play, ds::kErrBufferLost);
    s.playSample();
    EXPECT_TRUE(testsupport::logHas("Sound: buffer lost, reloading sample before playing"));
    EXPECT_FALSE(testsupport::logContains("for sample when playing, WARNING"));
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(rms(render(framesOf(0.1)), 0, 0, framesOf(0.1)), 5000);

    // Lost twice: the warning carries the result, and the sound can still play later.
    ds::hooks::injectFailure(ds::Operation::Play, ds::kErrBufferLost, 2);
    s.stopSample();
    s.playSample();
    EXPECT_TRUE(testsupport::logHas("Sound: Play returned 0x80D50007 for sample when playing, WARNING"));
    s.playSample();
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(KSoundSampleTest, LoadsOnAnotherThreadWhileStreamsPlay) {
    // The background loader decodes while the main thread plays and refills a stream.
    KSound stream, sample;
    ASSERT_TRUE(stream.loadStream(path("m.ogg", ogg(sine(300, 1.0, kRate, 0.3), 2, kRate)).c_str()));
    stream.playStream(true);
    const auto bytes = ogg(sine(700, 0.5, kRate, 0.3), 1, kRate);
    struct Job {
        KSound* s;
        const std::vector<uint8_t>* bytes;
        bool ok = false;
    } job{&sample, &bytes};
    {
        // The render runs while the loader thread decodes. job.ok is only read after this block
        // ends, where the thread object goes out of scope.
        KThread loader(
            [](void* data, int32_t) {
                auto* j = static_cast<Job*>(data);
                j->ok = j->s->loadSampleFromMemory(reinterpret_cast<const char*>(j->bytes->data()),
                                                   static_cast<int32_t>(j->bytes->size()), 1, 100, false, 4);
            },
            &job, 0);
        render(framesOf(0.3));
    }
    ASSERT_TRUE(job.ok);
    sample.playSample();
    EXPECT_TRUE(sample.isPlaying());
}

// The main thread changes every sound's volume while a loader thread decodes into one of
// them: the decode is done under the sound lock, so neither sees the other's half-made
// state (a thread-sanitizer build reports the race otherwise), and the sample ends up whole.
TEST_F(KSoundSampleTest, GlobalVolumesMeetASampleBeingDecodedElsewhere) {
    KSound sample;
    const auto bytes = ogg(sine(700, 0.2, kRate, 0.3), 1, kRate);
    struct Job {
        KSound* s;
        const std::vector<uint8_t>* bytes;
        int nLoaded = 0;
    } job{&sample, &bytes};
    constexpr int kLoads = 20;
    {
        KThread loader(
            [](void* data, int32_t) {
                auto* j = static_cast<Job*>(data);
                for (int i = 0; i < kLoads; ++i)
                    j->nLoaded += j->s->loadSampleFromMemory(reinterpret_cast<const char*>(j->bytes->data()),
                                                             static_cast<int32_t>(j->bytes->size()), 1, 80, false, 2);
            },
            &job, 0);
        // Two thousand global volume changes, cycling the sample percentage from 50 to 100,
        // overlap the twenty loads.
        for (int i = 0; i < 2000; ++i) KSound::setGlobalVolumes(100, 50 + i % 51);
    }
    // Every one of the twenty loads succeeded.
    EXPECT_EQ(job.nLoaded, kLoads);
    KSound::setGlobalVolumes(100, 100);
    EXPECT_EQ(KSoundTestAccess::voiceCount(sample), 2);
    EXPECT_GT(playedRms(sample), 1000);
}

}  // namespace ksound_sample_test
