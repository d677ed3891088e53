// The video reader on arbitrary bytes: opening (headers, duration scan), decoding, presenting,
// the sound callback and rewinding. Decoding is stepped here; no device is opened.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/media/KSound.h"
#include "engine/media/KVideo.h"
#include "platform/dsound/Hooks.h"
#include "platform/system/Clock.h"

namespace {

// One file per process, named with its pid and rewritten for each input, because the video reader
// opens a path.
std::string g_path;
platform::clock::ManualClock* g_clock = nullptr;
KSound* g_sound = nullptr;

// False on a failed open, a short write or a failed close; the input is then skipped.
bool writeInput(const uint8_t* data, size_t size) {
    FILE* file = fopen(g_path.c_str(), "wb");
    if (!file) return false;
    bool ok = fwrite(data, 1, size, file) == size;
    return fclose(file) == 0 && ok;
}

}  // namespace

// Pull mode and manual decoding are set before any video exists, and the installed manual clock is
// what advanceMs moves.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::dsound::hooks::setPullMode(true);
    KVideo::setManualDecoding(true);
    g_path = "/tmp/fuzz_video_reader_" + std::to_string(getpid()) + ".ogv";
    g_clock = new platform::clock::ManualClock();
    g_clock->install();
    g_sound = new KSound();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeInput(data, size)) return 0;
    KVideo video;
    // The input size also picks looping and the second open flag.
    bool bLoop = size % 3 == 0;
    if (!video.open(g_path.c_str(), size % 2 == 0, nullptr, g_sound, bLoop, true)) return 0;
    unsigned char audio[4096];
    // At most 48 steps of 40 ms, about 1.9 s of clock; at step 20 the video is paused, resumed and
    // rewound.
    for (int i = 0; i < 48 && !video.isFinished(); i++) {
        video.decodeStep();
        video.presentFrame();
        KVideo::audioFillCallback(&video, audio, sizeof(audio));
        g_clock->advanceMs(40);
        if (i == 20) {
            video.pause();
            video.resume();
            video.rewind();
        }
    }
    video.getTime();
    video.getDuration();
    return 0;
}
