#pragma once
// Writes small Ogg Theora clips, with or without a Vorbis track, for the demo data, the tests
// and the benchmarks.
#include <cstdint>
#include <string>
#include <vector>

namespace videotool {

struct YCbCr {
    uint8_t y, cb, cr;
};

enum class Pattern {
    Greys,       // frame k is one grey, luma 16 + 8 k (wrapping before 236): frames tell apart
    Flat,        // every frame is `first`
    Bars,        // eight vertical colour bars moving right by 4 pixels a frame
    SplitLeft,   // left half `first`, right half `second`
    SplitTop,    // top half `first`, bottom half `second`
};

struct ClipSpec {
    int width = 64;
    int height = 48;
    int fpsNumerator = 10;
    int fpsDenominator = 1;
    int frames = 20;
    Pattern pattern = Pattern::Greys;
    YCbCr first{235, 128, 128};
    YCbCr second{16, 128, 128};
    int chroma = 420;     // 420, 422 or 444
    int channels = 0;     // 0: no sound track
    int sampleRate = 44100;
    int quality = 63;     // Theora quality, 0..63
};

// The mask clip of a clip: same size, rate and length, no sound; left half luma 16
// (transparent), right half luma 235 (opaque).
ClipSpec maskOf(const ClipSpec& clip);

// The whole Ogg file; empty (with `error` set) when the encoders refuse the settings.
std::vector<uint8_t> makeClip(const ClipSpec& clip, std::string* error = nullptr);

// A Vorbis-only Ogg file of `seconds` of a tone.
std::vector<uint8_t> makeSoundOnly(int channels, int sampleRate, double seconds);

// Writes the file under a temporary name and renames it into place; false leaves no file.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace videotool
