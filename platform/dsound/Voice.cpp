/*
 * Renders one secondary buffer into the float mix at the 44100 Hz output rate. Cursor and rate
 * step are 32.32 fixed-point frame counts. render splits a request into runs that each end before
 * the buffer's end, wrapping or stopping between runs. Each run picks a renderer specialised on
 * channels and bits: a direct copy when the rates match and the cursor sits on a whole frame,
 * otherwise linear interpolation. Volume and pan become two linear gains when set, not per sample.
 */
#include "platform/dsound/Voice.h"

#include <algorithm>
#include <cmath>

namespace platform::dsound {
namespace {

constexpr uint64_t kUnit = uint64_t{1} << 32;
constexpr float kFractionScale = 1.0f / 4294967296.0f;

template <int Bits>
inline float sampleAt(const uint8_t* p) {
    if constexpr (Bits == 8) {
        // Unsigned 8-bit samples are centred on 128 and scaled to the 16-bit range: 0 gives
        // -32768, 255 gives 32512.
        return (static_cast<float>(p[0]) - 128.0f) * 256.0f;
    } else {
        // Two little-endian bytes are joined and read as a signed 16-bit value.
        return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))));
    }
}

// Reads frame k as a left and right value (mono feeds both channels at full level).
template <int Channels, int Bits>
inline void readFrame(const uint8_t* data, uint32_t k, float& left, float& right) {
    constexpr uint32_t kBytes = Channels * Bits / 8;
    const uint8_t* p = data + static_cast<size_t>(k) * kBytes;
    left = sampleAt<Bits>(p);
    right = Channels == 2 ? sampleAt<Bits>(p + Bits / 8) : left;
}

struct Run {
    const uint8_t* data;
    uint32_t frames;
    bool looping;
    uint64_t position;
    uint64_t step;
    float gainLeft, gainRight;
};

// Same rate, cursor on a whole frame: every output frame is one source frame.
template <int Channels, int Bits>
void renderDirect(const Run& run, float* left, float* right, uint32_t count) {
    // Only the integer frame is needed, because the direct path is chosen only when the fraction
    // is zero.
    const uint32_t first = static_cast<uint32_t>(run.position >> 32);
    for (uint32_t i = 0; i < count; ++i) {
        float l, r;
        readFrame<Channels, Bits>(run.data, first + i, l, r);
        left[i] += l * run.gainLeft;
        right[i] += r * run.gainRight;
    }
}

// Any rate: linear interpolation between the two source frames around the cursor. Past the
// last frame a looping voice reads its first frame, a one-shot holds its last.
template <int Channels, int Bits>
void renderLinear(const Run& run, float* left, float* right, uint32_t count) {
    uint64_t position = run.position;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t k = static_cast<uint32_t>(position >> 32);
        // With 100 frames and k at 99, a looping voice reads frame 0 next and a one-shot reads
        // frame 99 again.
        const uint32_t next = k + 1 < run.frames ? k + 1 : (run.looping ? 0 : k);
        // The low 32 bits are the fraction: 0x80000000 gives t = 0.5.
        const float t = static_cast<float>(static_cast<uint32_t>(position)) * kFractionScale;
        float l0, r0, l1, r1;
        readFrame<Channels, Bits>(run.data, k, l0, r0);
        readFrame<Channels, Bits>(run.data, next, l1, r1);
        left[i] += (l0 + (l1 - l0) * t) * run.gainLeft;
        right[i] += (r0 + (r1 - r0) * t) * run.gainRight;
        position += run.step;
    }
}

using RenderFn = void (*)(const Run&, float*, float*, uint32_t);

RenderFn pickRenderer(const WaveFormat& f, bool direct) {
    const bool stereo = f.channels == 2;
    if (f.bitsPerSample == 8) {
        if (direct) return stereo ? renderDirect<2, 8> : renderDirect<1, 8>;
        return stereo ? renderLinear<2, 8> : renderLinear<1, 8>;
    }
    if (direct) return stereo ? renderDirect<2, 16> : renderDirect<1, 16>;
    return stereo ? renderLinear<2, 16> : renderLinear<1, 16>;
}

// Hundredths of a decibel to a linear factor; the floor is silence.
float gainOf(int32_t hundredthsDb) {
    if (hundredthsDb <= kVolumeMin) return 0.0f;
    // Amplitude decibels in hundredths, so divide by 2000: -600 gives 10^-0.3, about 0.5.
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

}  // namespace

Voice::Voice(std::shared_ptr<Data> data, const WaveFormat& format)
    : data_(std::move(data)), format_(format) {
    // Bytes after the last whole frame are ignored: 1001 bytes of 4-byte frames give 250 frames.
    frames_ = static_cast<uint32_t>(data_->size() / format_.blockAlign);
    // For example, 22050 Hz gives a step of 0x80000000 (half a frame), and 44100 Hz gives exactly
    // kUnit.
    step_ = (static_cast<uint64_t>(format_.samplesPerSec) << 32) / kOutputRate;
}

std::unique_ptr<Voice> Voice::duplicate() const {
    auto copy = std::make_unique<Voice>(data_, format_);
    copy->setVolume(volume_);
    copy->setPan(pan_);
    return copy;
}

bool Voice::isValidFormat(const WaveFormat& f) {
    if (f.formatTag != kFormatPcm) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return false;
    return f.samplesPerSec >= kMinRate && f.samplesPerSec <= kMaxRate;
}

void Voice::play(bool looping) {
    playing_ = true;
    looping_ = looping;
}

uint32_t Voice::cursorBytes() const {
    return static_cast<uint32_t>(position_ >> 32) * format_.blockAlign;
}

void Voice::setCursorBytes(uint32_t offset) {
    position_ = static_cast<uint64_t>(offset / format_.blockAlign) << 32;
}

void Voice::setVolume(int32_t volume) {
    volume_ = volume;
    updateGains();
}

void Voice::setPan(int32_t pan) {
    pan_ = pan;
    updateGains();
}

void Voice::updateGains() {
    const float level = gainOf(volume_);
    // A positive pan lowers the left channel and a negative one the right. At either extreme the
    // gain reaches the kVolumeMin floor, so that channel is silent.
    gainLeft_ = level * (pan_ > 0 ? gainOf(-pan_) : 1.0f);
    gainRight_ = level * (pan_ < 0 ? gainOf(pan_) : 1.0f);
}

void Voice::render(float* left, float* right, uint32_t count) {
    uint32_t done = 0;
    while (playing_ && done < count) {
        if (!wrapOrStopAtEnd()) break;
        done += renderRun(left + done, right + done, count - done);
    }
    // A one-shot that ended exactly on the last requested frame is stopped and rewound now, so
    // status and cursor show it at once.
    wrapOrStopAtEnd();  // the cursor never rests on the end
}

// At the end a looping voice goes back to its start and a one-shot stops at 0; false when
// the voice stopped.
bool Voice::wrapOrStopAtEnd() {
    const uint64_t end = static_cast<uint64_t>(frames_) << 32;
    if (position_ < end) return playing_;
    if (looping_ && frames_ > 0) {
        // The modulo keeps the overshoot past the end, so a looping voice resumes at the same
        // fraction: with 100 frames, 101.5 becomes 1.5.
        position_ %= end;
        return playing_;
    }
    playing_ = false;
    position_ = 0;
    return false;
}

uint32_t Voice::renderRun(float* left, float* right, uint32_t count) {
    const uint64_t end = static_cast<uint64_t>(frames_) << 32;
    // This is the number of output frames whose source position is still before the end, rounded
    // up: 10 frames left at a step of 0.5 gives 20.
    const uint64_t fit = (end - position_ + step_ - 1) / step_;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, fit));
    // The direct path needs the rates to match and no fractional part in the cursor.
    const bool direct = step_ == kUnit && static_cast<uint32_t>(position_) == 0;
    Run run{data_->data(), frames_, looping_, position_, step_, gainLeft_, gainRight_};
    pickRenderer(format_, direct)(run, left, right, n);
    position_ += n * step_;
    return n;
}

}  // namespace platform::dsound
