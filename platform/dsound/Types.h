#pragma once
// Results, flags and records of the DirectSound-style sound interface. The values are this
// stand-in's own; only their meaning follows what the engine expects of such a device.
#include <cstdint>

namespace platform::dsound {

// Operation results: 0 is success, failures have the top bit set (logged in hex).
using Result = uint32_t;
inline constexpr Result kOk = 0;
inline constexpr Result kErrInvalidParam = 0x80D50001;
inline constexpr Result kErrInvalidCall = 0x80D50002;
inline constexpr Result kErrOutOfMemory = 0x80D50003;
inline constexpr Result kErrNoDriver = 0x80D50004;
inline constexpr Result kErrBadFormat = 0x80D50005;
inline constexpr Result kErrControlUnavailable = 0x80D50006;
// The buffer's memory was taken away; never reported by itself, only when injected.
inline constexpr Result kErrBufferLost = 0x80D50007;

inline bool failed(Result r) { return (r & 0x80000000u) != 0; }

// Buffer capabilities (buffer description flags).
inline constexpr uint32_t kCapsPrimaryBuffer = 0x00001;
inline constexpr uint32_t kCapsLocSoftware = 0x00008;
inline constexpr uint32_t kCapsCtrlPan = 0x00040;
inline constexpr uint32_t kCapsCtrlVolume = 0x00080;
inline constexpr uint32_t kCapsGlobalFocus = 0x08000;
inline constexpr uint32_t kCapsGetCurrentPosition2 = 0x10000;

// Cooperative levels (recorded; every level behaves the same here).
inline constexpr uint32_t kCoopNormal = 1;
inline constexpr uint32_t kCoopPriority = 2;

// Play and lock flags.
inline constexpr uint32_t kPlayLooping = 0x1;
inline constexpr uint32_t kLockEntireBuffer = 0x2;

// Status bits. Only playing and looping are ever reported; the two location bits are named
// for callers that test for them.
inline constexpr uint32_t kStatusPlaying = 0x1;
inline constexpr uint32_t kStatusLooping = 0x4;
inline constexpr uint32_t kStatusLocHardware = 0x8;
inline constexpr uint32_t kStatusLocSoftware = 0x10;

// Volume in hundredths of a decibel: 0 is full level, kVolumeMin is silence.
inline constexpr int32_t kVolumeMax = 0;
inline constexpr int32_t kVolumeMin = -10000;
// Pan: negative values attenuate the right channel, positive ones the left.
inline constexpr int32_t kPanLeft = -10000;
inline constexpr int32_t kPanCenter = 0;
inline constexpr int32_t kPanRight = 10000;

inline constexpr uint16_t kFormatPcm = 1;

// A PCM format record: 8-bit unsigned or 16-bit signed little-endian samples, channels
// interleaved.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// What createSoundBuffer makes. A primary buffer has no size and no format.
struct BufferDesc {
    uint32_t size = sizeof(BufferDesc);
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    uint32_t reserved = 0;
    const WaveFormat* format = nullptr;
};

// The device's fixed output format.
inline constexpr uint32_t kOutputRate = 44100;
inline constexpr uint32_t kOutputChannels = 2;
// Largest block the device asks for at once: a stream's half is never skipped between two
// 20 ms polls.
inline constexpr uint32_t kOutputBlockFrames = 512;

// Limits of a secondary buffer.
inline constexpr uint32_t kMaxBufferBytes = 0x10000000;  // 256 MiB
inline constexpr uint32_t kMinRate = 1000;
inline constexpr uint32_t kMaxRate = 192000;

}  // namespace platform::dsound
