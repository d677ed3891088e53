/*
 * Builds test data in memory: interleaved 16-bit PCM, RIFF WAVE images, and Ogg Vorbis images from
 * makesound's encoder. render then drives output through the pull mixer. render alternates mixer
 * pulls with KSound::updateStreams, in blocks no larger than kOutputBlockFrames, so streams are
 * refilled between blocks. rms and peak measure the stereo it returns. SoundTest resets pull mode,
 * injected failures, global volumes and the log before each test, and shuts KSound down after it.
 */
#include "tests/sound/SoundFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/KResourceRegistry.h"
#include "platform/dsound/Hooks.h"
#include "platform/dsound/Types.h"
#include "tests/support/TestSupport.h"
#include "tools/support/OggVorbisWriter.h"

namespace soundtest {
namespace {

// Little-endian, low byte first, as RIFF requires.
void putLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putLe16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

// The frame count is rounded; for example, 1.5 s at 44100 Hz is 66150 frames. Each frame's value
// is repeated once per channel, and the amplitude scales full scale 32767.
std::vector<int16_t> sine(double hz, double seconds, int rate, double amplitude, int channels) {
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<int16_t> out;
    out.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c) out.push_back(v);
    }
    return out;
}

std::vector<int16_t> constant(int16_t value, size_t frames, int channels) {
    return std::vector<int16_t>(frames * channels, value);
}

std::vector<uint8_t> bytesOf(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    out.reserve(samples.size() * 2);
    for (int16_t s : samples) putLe16(out, static_cast<uint16_t>(s));
    return out;
}

// The size field is left zero, and patchRiffSize fills it later.
std::vector<uint8_t> riffHeader() {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    return out;
}

// declaredLength is written apart from the body size, so a chunk header can disagree with its
// body. No pad byte is added after an odd-length body.
void appendChunk(std::vector<uint8_t>& file, const char* id, const std::vector<uint8_t>& body,
                 uint32_t declaredLength) {
    file.insert(file.end(), id, id + 4);
    putLe32(file, declaredLength);
    file.insert(file.end(), body.begin(), body.end());
}

// The RIFF size counts everything after the tag and the size field, so it is the file length minus
// 8.
void patchRiffSize(std::vector<uint8_t>& file) {
    const auto size = static_cast<uint32_t>(file.size() - 8);
    for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(size >> (8 * i));
}

// The fmt body is 16 bytes with format tag 1. For mono 16-bit at 44100 Hz, blockAlign is 2 and the
// byte rate is 88200.
std::vector<uint8_t> wav(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm,
                         int64_t riffSizeExtra) {
    std::vector<uint8_t> fmt;
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    putLe16(fmt, 1);
    putLe16(fmt, channels);
    putLe32(fmt, rate);
    putLe32(fmt, blockAlign * rate);
    putLe16(fmt, blockAlign);
    putLe16(fmt, bits);
    std::vector<uint8_t> file = riffHeader();
    appendChunk(file, "fmt ", fmt, static_cast<uint32_t>(fmt.size()));
    appendChunk(file, "data", pcm, static_cast<uint32_t>(pcm.size()));
    patchRiffSize(file);
    // The size is rewritten with riffSizeExtra added. A 16-byte fmt and 4-byte data chunk make a
    // 48-byte file with true size 40, so an extra of −4 gives 36.
    const auto size = static_cast<uint32_t>(static_cast<int64_t>(file.size() - 8) + riffSizeExtra);
    for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return file;
}

// Encoder failure is recorded as non-fatal, and whatever out holds is returned.
std::vector<uint8_t> ogg(const std::vector<int16_t>& samples, int channels, int rate) {
    makesound::EncodeOptions options;
    options.channels = channels;
    options.rate = rate;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(makesound::encodeOggVorbis(samples, options, out, error)) << error;
    return out;
}

// Blocks are whole kOutputBlockFrames except the last. For example, 2.5 blocks' worth of frames
// pulls 2 full blocks and a half block, refilling streams after each.
std::vector<int16_t> render(uint32_t frames) {
    using platform::dsound::kOutputBlockFrames;
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (uint32_t done = 0; done < frames;) {
        const uint32_t n = std::min(frames - done, kOutputBlockFrames);
        platform::dsound::hooks::pull(out.data() + static_cast<size_t>(done) * 2, n);
        KSound::updateStreams();
        done += n;
    }
    return out;
}

// For example, 0.2 s gives 8820 frames at kRate.
uint32_t framesOf(double seconds) { return static_cast<uint32_t>(std::lround(seconds * kRate)); }

// Frame i of a channel sits at index 2i + channel. A count of 0 gives 0 rather than dividing by
// zero.
double rms(const std::vector<int16_t>& stereo, int channel, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first; i < first + count; ++i) {
        const double v = stereo[2 * i + channel];
        sum += v * v;
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// Samples are widened to int before abs, so −32768 gives 32768 without overflow. Both channels of
// each frame are scanned.
int peak(const std::vector<int16_t>& stereo, size_t first, size_t count) {
    int best = 0;
    for (size_t i = 2 * first; i < 2 * (first + count); ++i) best = std::max(best, std::abs(int{stereo[i]}));
    return best;
}

// Pull mode is set before any sound is made, so mixing happens only inside render.
void SoundTest::SetUp() {
    platform::dsound::hooks::setPullMode(true);
    platform::dsound::hooks::clearFailures();
    KResourceRegistry::createFileSystemArchive();
    KSound::setGlobalVolumes(100, 100);
    testsupport::clearLog();
}

// Clearing failures again keeps an unused injected failure from reaching the next test.
void SoundTest::TearDown() {
    KSound::shutdown();
    platform::dsound::hooks::clearFailures();
}

}  // namespace soundtest
