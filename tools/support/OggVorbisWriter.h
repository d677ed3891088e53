#pragma once
// Encodes interleaved 16-bit PCM as an Ogg Vorbis file with libvorbisenc.
#include <cstdint>
#include <string>
#include <vector>

namespace makesound {

struct EncodeOptions {
    int channels = 1;
    int rate = 44100;
    float quality = 0.4f;  // vorbis VBR quality, -0.1..1
    int serial = 1;        // fixed, so that the same input always gives the same bytes
};

// The whole file; false with a reason when the encoder refuses the settings.
bool encodeOggVorbis(const std::vector<int16_t>& samples, const EncodeOptions& options,
                     std::vector<uint8_t>& out, std::string& error);

}  // namespace makesound
