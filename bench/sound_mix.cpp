// The sound mixer against SDL's own SDL_MixAudioFormat: 32 looping voices (mono and stereo,
// 22050 and 44100 Hz) mixed for 10 s of audio in device-sized blocks. SDL mixes the same
// voices converted beforehand to the output format (it can neither resample nor convert),
// so the mixer pays for its resampling and conversion and SDL does not.
//
// Counters: *_core_share is the CPU time per second of audio (the share of one core), and
// ratio is mixer / SDL measured in the same iterations.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/dsound/Device.h"
#include "platform/dsound/Hooks.h"
#include "platform/dsound/SoundBuffer.h"

namespace ds = platform::dsound;

namespace {

// Bit 0 of a voice's index picks its channel count and bit 1 its rate in makeSources, so each of
// the four mono/stereo and 22050/44100 combinations gets 8 voices.
constexpr int kVoices = 32;
constexpr double kAudioSeconds = 10.0;
constexpr uint32_t kBlock = ds::kOutputBlockFrames;
// Both rigs step through this total in whole blocks, so they mix the same number of blocks; the
// last block can run past the total when it is not a multiple of kBlock.
constexpr uint32_t kTotalFrames = static_cast<uint32_t>(ds::kOutputRate * kAudioSeconds);

struct Source {
    int channels;
    int rate;
    // One second of sound is rate frames times channels values: a stereo 44100 Hz voice holds
    // 88200 samples.
    std::vector<int16_t> samples;  // one second, interleaved
};

// Only this thread's CPU time counts, so time the thread spends waiting or running other threads'
// work is left out of both sides.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::vector<Source> makeSources() {
    std::vector<Source> sources;
    for (int v = 0; v < kVoices; ++v) {
        // For example, v = 3 gives a stereo 44100 Hz voice at 440 Hz, and v = 0 gives a mono 22050
        // Hz voice at 110 Hz.
        Source s{1 + (v & 1), (v & 2) ? 44100 : 22050, {}};
        const double hz = 110.0 * (1 + v);
        for (int i = 0; i < s.rate; ++i)
            for (int c = 0; c < s.channels; ++c)
                s.samples.push_back(static_cast<int16_t>(900 * std::sin(2 * M_PI * hz * i / s.rate + c)));
        sources.push_back(std::move(s));
    }
    return sources;
}

// The sources in the output format, converted once by SDL.
std::vector<std::vector<int16_t>> convertForSdl(const std::vector<Source>& sources) {
    std::vector<std::vector<int16_t>> out;
    for (const Source& s : sources) {
        SDL_AudioCVT cvt;
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(s.channels), s.rate, AUDIO_S16SYS, 2, 44100);
        const int bytes = static_cast<int>(s.samples.size() * 2);
        // SDL converts in place and needs len times len_mult bytes of room; a mono 22050 Hz voice
        // grows to about four times its bytes as 44100 Hz stereo.
        std::vector<uint8_t> buffer(static_cast<size_t>(bytes) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
        memcpy(buffer.data(), s.samples.data(), static_cast<size_t>(bytes));
        cvt.buf = buffer.data();
        cvt.len = bytes;
        // When a voice is already stereo at 44100 Hz no conversion is needed, and its bytes are
        // copied unchanged.
        if (cvt.needed) SDL_ConvertAudio(&cvt);
        const int outBytes = cvt.needed ? cvt.len_cvt : bytes;
        // The converted length comes from len_cvt, so a voice need not be exactly 44100 frames
        // long; mixVoice takes its loop length from this vector.
        std::vector<int16_t> converted(static_cast<size_t>(outBytes) / 2);
        memcpy(converted.data(), buffer.data(), static_cast<size_t>(outBytes));
        out.push_back(std::move(converted));
    }
    return out;
}

// Puts one looping sound buffer per source on a device in pull mode, so output is produced only
// when run calls pull.
class MixerRig {
public:
    explicit MixerRig(const std::vector<Source>& sources) {
        ds::hooks::setPullMode(true);
        ds::Device::create(&device_);
        for (const Source& s : sources) {
            // For a stereo 44100 Hz voice this gives 176400 bytes per second and a block alignment
            // of 4.
            ds::WaveFormat f{ds::kFormatPcm, static_cast<uint16_t>(s.channels), static_cast<uint32_t>(s.rate),
                             static_cast<uint32_t>(s.rate * s.channels * 2), static_cast<uint16_t>(s.channels * 2),
                             16, 18};
            ds::BufferDesc desc;
            desc.flags = ds::kCapsCtrlVolume | ds::kCapsCtrlPan;
            // The buffer holds exactly the source's one second of samples.
            desc.bufferBytes = static_cast<uint32_t>(s.samples.size() * 2);
            desc.format = &f;
            ds::SoundBuffer* b = nullptr;
            device_->createSoundBuffer(&desc, &b);
            void* region = nullptr;
            uint32_t size = 0;
            b->lock(0, 0, &region, &size, nullptr, nullptr, ds::kLockEntireBuffer);
            memcpy(region, s.samples.data(), size);
            b->unlock(region, size, nullptr, 0);
            // Looping play repeats each one-second voice across the whole 10 s of audio.
            b->play(ds::kPlayLooping);
            buffers_.push_back(b);
        }
    }
    ~MixerRig() {
        for (ds::SoundBuffer* b : buffers_) b->release();
        device_->release();
    }
    int64_t run() {
        int64_t check = 0;
        for (uint32_t done = 0; done < kTotalFrames; done += kBlock) {
            ds::hooks::pull(out_, kBlock);
            // Summing one output sample per block, and passing the sum to DoNotOptimize, keeps the
            // mixing from being optimized away.
            check += out_[7];
        }
        return check;
    }

private:
    ds::Device* device_ = nullptr;
    std::vector<ds::SoundBuffer*> buffers_;
    int16_t out_[2 * kBlock];
};

class SdlRig {
public:
    // All conversion happens here, outside the timed loop; cursor_ holds each voice's next frame,
    // starting at 0.
    explicit SdlRig(const std::vector<Source>& sources) : voices_(convertForSdl(sources)), cursor_(kVoices, 0) {}
    int64_t run() {
        int64_t check = 0;
        for (uint32_t done = 0; done < kTotalFrames; done += kBlock) {
            // SDL_MixAudioFormat adds into its destination, so each block has to start from
            // silence.
            memset(out_, 0, sizeof out_);
            for (size_t v = 0; v < voices_.size(); ++v) mixVoice(v);
            check += out_[7];
        }
        return check;
    }

private:
    // One block of a looping voice, in two pieces where it wraps.
    void mixVoice(size_t v) {
        const std::vector<int16_t>& src = voices_[v];
        const size_t frames = src.size() / 2;
        uint32_t filled = 0;
        while (filled < kBlock) {
            // With 100 frames left before the voice ends and a block needing more, the first piece
            // mixes those 100 frames, the cursor wraps to 0 and the next pass fills the rest of
            // the block.
            const auto n = static_cast<uint32_t>(std::min<size_t>(kBlock - filled, frames - cursor_[v]));
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out_ + 2 * filled),
                               reinterpret_cast<const Uint8*>(src.data() + 2 * cursor_[v]), AUDIO_S16SYS, n * 4,
                               SDL_MIX_MAXVOLUME);
            filled += n;
            cursor_[v] = (cursor_[v] + n) % frames;
        }
    }

    std::vector<std::vector<int16_t>> voices_;
    std::vector<size_t> cursor_;
    int16_t out_[2 * kBlock];
};

double g_lastRatio = 0;

void BM_SoundMix_MixerVersusSdl(benchmark::State& state) {
    const auto sources = makeSources();
    MixerRig mixer(sources);
    SdlRig sdl(sources);
    double mixerSeconds = 0, sdlSeconds = 0;
    // Within each iteration the mixer and SDL run back to back on the same thread, so a change in
    // the machine's load reaches both sides together.
    for (auto _ : state) {
        double t0 = threadCpuSeconds();
        benchmark::DoNotOptimize(mixer.run());
        double t1 = threadCpuSeconds();
        benchmark::DoNotOptimize(sdl.run());
        double t2 = threadCpuSeconds();
        mixerSeconds += t1 - t0;
        sdlSeconds += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    // CPU seconds per second of audio: 0.05 s per iteration over 10 s of audio gives 0.005, half a
    // percent of one core.
    state.counters["mixer_core_share"] = mixerSeconds / iterations / kAudioSeconds;
    state.counters["sdl_core_share"] = sdlSeconds / iterations / kAudioSeconds;
    // The ratio comes from the summed times over all iterations, not from a per-iteration median.
    state.counters["ratio"] = mixerSeconds / sdlSeconds;
    g_lastRatio = mixerSeconds / sdlSeconds;
}
BENCHMARK(BM_SoundMix_MixerVersusSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // g_lastRatio stays 0 when the benchmark did not run, and then nothing is printed.
    if (g_lastRatio > 0)
        std::printf("sound mix ratio (mixer / SDL_MixAudioFormat, CPU time): %.3f (target <= 1.50)\n", g_lastRatio);
    return 0;
}
