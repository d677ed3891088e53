#pragma once
// Fixtures and helpers of the sound suite: WAV and Ogg files built in memory, rendering
// through the pull mixer, and levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/KSound.h"

// Reads KSound's internals the tests check directly.
struct KSoundTestAccess {
    static int32_t volumeEntry(int nPercent) { return KSound::_nVolumeTable[nPercent]; }
    static int32_t panEntry(int nPan) { return KSound::_nPanTable[nPan + 100]; }
    static int32_t voiceCount(const KSound& s) { return s._nVoiceCount; }
    static bool inPlayingList(const KSound& s) { return s._bInPlayingList; }
};

namespace soundtest {

constexpr int kRate = 44100;

// Interleaved 16-bit samples.
std::vector<int16_t> sine(double hz, double seconds, int rate, double amplitude, int channels = 1);
std::vector<int16_t> constant(int16_t value, size_t frames, int channels = 1);
std::vector<uint8_t> bytesOf(const std::vector<int16_t>& samples);

// A RIFF WAVE image: "fmt " then "data". riffSizeExtra is added to the true RIFF size.
std::vector<uint8_t> wav(uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& pcm,
                         int64_t riffSizeExtra = 0);
void appendChunk(std::vector<uint8_t>& file, const char* id, const std::vector<uint8_t>& body,
                 uint32_t declaredLength);
std::vector<uint8_t> riffHeader();
void patchRiffSize(std::vector<uint8_t>& file);

// An Ogg Vorbis image made by makesound's encoder.
std::vector<uint8_t> ogg(const std::vector<int16_t>& samples, int channels, int rate);

// Mixes `frames` frames through the pull mixer in device-sized blocks, running the streaming
// step after each block as the streaming thread would. Interleaved stereo.
std::vector<int16_t> render(uint32_t frames);
uint32_t framesOf(double seconds);

// RMS of one channel (0 left, 1 right) of an interleaved stereo block, over frames [first, first + count).
double rms(const std::vector<int16_t>& stereo, int channel, size_t first, size_t count);
// Largest absolute sample of both channels.
int peak(const std::vector<int16_t>& stereo, size_t first, size_t count);

// Pull mode on, no injected faults, an empty log, default global volumes; the sound system
// is shut down after each test so that the next one starts it again.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace soundtest
