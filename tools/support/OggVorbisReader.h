#pragma once
// Reads back what OggVorbisWriter wrote, to check the made sounds.
#include <cstdint>
#include <vector>

namespace makesound {

struct DecodedSound {
    int channels = 0;
    long rate = 0;
    std::vector<int16_t> samples;  // interleaved

    double seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0; }
    // The largest magnitude, 0..1 of full scale.
    double peak() const;
};

// The whole Ogg Vorbis file in memory; empty (no channels) when it does not decode.
DecodedSound decodeOggVorbis(const std::vector<uint8_t>& bytes);

}  // namespace makesound
