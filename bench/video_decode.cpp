// Decoding and converting a 1024x768, 25 fps clip of moving bars on one core (the decode
// step runs on the benchmark's thread, the video is rewound for each pass), against plain
// libtheora decoding of the same file without post-processing or conversion.
// x_realtime: seconds of video handled per second of the thread's CPU time (target: 4 or more).
#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/media/KVideo.h"
#include "platform/system/Clock.h"
#include "tools/support/VideoMaker.h"

namespace {

constexpr int kFrames = 50;
constexpr double kClipSeconds = kFrames / 25.0;

struct Clip {
    std::string path;
    std::vector<uint8_t> bytes;
    Clip() {
        videotool::ClipSpec spec;
        spec.width = 1024;
        spec.height = 768;
        spec.fpsNumerator = 25;
        spec.frames = kFrames;
        spec.pattern = videotool::Pattern::Bars;
        spec.quality = 48;
        bytes = videotool::makeClip(spec);
        path = "/tmp/bench_video_decode_" + std::to_string(getpid()) + ".ogv";
        videotool::writeFile(path, bytes);
    }
    ~Clip() { unlink(path.c_str()); }
};

const Clip& clip() {
    static Clip c;
    return c;
}

KGraphic* noPicture() { return nullptr; }

void setRealtimeCounter(benchmark::State& state) {
    state.counters["x_realtime"] =
        benchmark::Counter(kClipSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void setUpVideo(KVideo& video, platform::clock::ManualClock& clock) {
    KVideo::setManualDecoding(true);
    KVideo::setGraphicMaker(&noPicture);
    clock.install();
    video.open(clip().path.c_str(), true, nullptr, nullptr, false, false);
}

// Rewinds and presents every frame on time: one frame due per present, one slot refilled
// per step, so every frame is decoded and converted.
void playThrough(KVideo& video, platform::clock::ManualClock& clock) {
    video.rewind();
    while (video.decodeStep()) {
    }
    while (!video.isFinished()) {
        video.presentFrame();
        clock.advanceMs(40);
        video.decodeStep();
    }
}

// As opened: the decoder at its highest post-processing level.
void BM_KVideoDecodeAndConvert(benchmark::State& state) {
    platform::clock::ManualClock clock;
    KVideo video;
    setUpVideo(video, clock);
    for (auto _ : state) playThrough(video, clock);
    setRealtimeCounter(state);
}
// A pass is about half a second: several passes, so that one slow pass does not make the figure.
BENCHMARK(BM_KVideoDecodeAndConvert)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// After the video fell behind once: each late frame lowered the post-processing level by one
// (it never rises again), as on a machine too slow for the full level.
void BM_KVideoDecodeAndConvertAfterLateFrames(benchmark::State& state) {
    platform::clock::ManualClock clock;
    KVideo video;
    setUpVideo(video, clock);
    while (video.decodeStep()) {
    }
    video.presentFrame();
    clock.advanceMs(1900);  // the frames not decoded yet up to the last are late
    while (!video.isFinished()) {
        video.presentFrame();
        clock.advanceMs(40);
        video.decodeStep();
    }
    for (auto _ : state) playThrough(video, clock);
    setRealtimeCounter(state);
}
BENCHMARK(BM_KVideoDecodeAndConvertAfterLateFrames)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The reference: libtheora alone, from the same bytes in memory, pictures not converted.
void BM_TheoraDecodeOnly(benchmark::State& state) {
    const Clip& c = clip();
    for (auto _ : state) {
        ogg_sync_state sync;
        ogg_stream_state stream;
        ogg_page page;
        ogg_packet packet;
        th_info info;
        th_comment comment;
        th_setup_info* setup = nullptr;
        th_dec_ctx* decoder = nullptr;
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        char* buffer = ogg_sync_buffer(&sync, long(c.bytes.size()));
        memcpy(buffer, c.bytes.data(), c.bytes.size());
        ogg_sync_wrote(&sync, long(c.bytes.size()));
        bool streamOpen = false;
        int frames = 0;
        while (ogg_sync_pageout(&sync, &page) > 0) {
            if (!streamOpen) {
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                streamOpen = true;
            }
            ogg_stream_pagein(&stream, &page);
            while (ogg_stream_packetout(&stream, &packet) > 0) {
                if (!decoder && th_decode_headerin(&info, &comment, &setup, &packet) > 0) continue;
                if (!decoder) decoder = th_decode_alloc(&info, setup);
                th_ycbcr_buffer planes;
                if (th_decode_packetin(decoder, &packet, nullptr) >= 0 && th_decode_ycbcr_out(decoder, planes) == 0)
                    frames++;
            }
        }
        benchmark::DoNotOptimize(frames);
        if (decoder) th_decode_free(decoder);
        th_setup_free(setup);
        if (streamOpen) ogg_stream_clear(&stream);
        th_comment_clear(&comment);
        th_info_clear(&info);
        ogg_sync_clear(&sync);
    }
    setRealtimeCounter(state);
}
BENCHMARK(BM_TheoraDecodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
