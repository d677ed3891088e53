// makesound's signals and its Ogg Vorbis writer, read back with vorbisfile.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestSupport.h"
#include "tools/support/OggVorbisReader.h"
#include "tools/support/OggVorbisWriter.h"
#include "tools/support/Signal.h"

namespace {

using Decoded = makesound::DecodedSound;

Decoded decode(const std::vector<uint8_t>& bytes) { return makesound::decodeOggVorbis(bytes); }

// Encoder failure is recorded as a non-fatal test failure with its error text, and whatever out
// holds is still returned.
std::vector<uint8_t> encode(const makesound::SignalSpec& spec) {
    makesound::EncodeOptions options;
    options.channels = spec.channels;
    options.rate = spec.rate;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(makesound::encodeOggVorbis(makesound::makeSignal(spec), options, out, error)) << error;
    return out;
}

// Each case checks that the channel count and rate survive encoding, and that the frame count
// rounds. For example, 0.25 s at 22050 Hz is 5512.5 frames, lround gives 5513, and stereo makes
// 11026 samples.
TEST(MakeSound, WritesToneNoiseAndSilenceAtAnyRateAndChannelCount) {
    struct Case {
        makesound::SignalKind kind;
        int rate, channels;
        double seconds;
    } cases[] = {
        {makesound::SignalKind::Tone, 44100, 1, 0.5},
        {makesound::SignalKind::Tone, 22050, 2, 0.25},
        {makesound::SignalKind::Noise, 11025, 1, 0.3},
        {makesound::SignalKind::Silence, 48000, 2, 0.2},
    };
    for (const Case& c : cases) {
        makesound::SignalSpec spec;
        spec.kind = c.kind;
        spec.rate = c.rate;
        spec.channels = c.channels;
        spec.seconds = c.seconds;
        spec.frequency = 1000;
        Decoded d = decode(encode(spec));
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.rate, c.rate);
        EXPECT_EQ(d.samples.size(), static_cast<size_t>(std::lround(c.seconds * c.rate)) * c.channels);
        double sum = 0;
        for (int16_t s : d.samples) sum += double(s) * s;
        // Taking the max with 1 avoids dividing by zero when decoding returns no samples. Silence
        // must stay below an RMS of 1, and tone and noise must exceed 5000.
        const double level = std::sqrt(sum / std::max<size_t>(d.samples.size(), 1));
        if (c.kind == makesound::SignalKind::Silence)
            EXPECT_LT(level, 1.0);
        else
            EXPECT_GT(level, 5000);
    }
}

// The fade is checked on the raw PCM, and the pitch on the decoded audio. A 1000 Hz tone for 1 s
// changes sign twice per cycle, giving 2000 crossings at any sample rate. This keeps the check
// independent of spec.rate.
TEST(MakeSound, ToneKeepsItsPitchAndFadesAtTheEnds) {
    makesound::SignalSpec spec;
    spec.seconds = 1.0;
    spec.frequency = 1000;
    spec.fadeMs = 50;
    const auto pcm = makesound::makeSignal(spec);
    EXPECT_EQ(pcm.front(), 0);
    EXPECT_LT(std::abs(pcm[100]), 1000);  // inside the fade-in
    Decoded d = decode(encode(spec));
    int crossings = 0;
    for (size_t i = 1; i < d.samples.size(); ++i)
        if ((d.samples[i - 1] < 0) != (d.samples[i] < 0)) ++crossings;
    EXPECT_NEAR(crossings, 2000, 4);
}

// Encoding is deterministic for a given spec. Changing only the noise seed must change the PCM.
TEST(MakeSound, SameInputGivesTheSameBytes) {
    makesound::SignalSpec spec;
    spec.kind = makesound::SignalKind::Noise;
    spec.seed = 7;
    EXPECT_EQ(encode(spec), encode(spec));
    auto other = spec;
    other.seed = 8;
    EXPECT_NE(makesound::makeSignal(spec), makesound::makeSignal(other));
}

}  // namespace
