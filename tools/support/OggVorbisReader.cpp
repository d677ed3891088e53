/*
 * Decodes an Ogg Vorbis file held in memory into interleaved 16-bit samples. It uses vorbisfile's
 * callback interface with a read cursor over the byte vector. No seek callback is given, so the
 * stream is read straight through once.
 */
#include "tools/support/OggVorbisReader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace makesound {

namespace {

struct Memory {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    // Copies only what is left; a return of 0 at the end tells vorbisfile the data is exhausted.
    const size_t n = std::min(size * count, m->bytes->size() - m->at);
    std::memcpy(out, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

}  // namespace

double DecodedSound::peak() const {
    int p = 0;
    for (int16_t s : samples) p = std::max(p, std::abs(int(s)));
    // Divides by 32768, so -32768 gives 1.0 and 32767 gives just under it.
    return p / 32768.0;
}

DecodedSound decodeOggVorbis(const std::vector<uint8_t>& bytes) {
    DecodedSound d;
    Memory memory{&bytes};
    OggVorbis_File vf;
    ov_callbacks callbacks = {readMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return d;
    d.channels = ov_info(&vf, -1)->channels;
    d.rate = ov_info(&vf, -1)->rate;
    char buffer[4096];
    int section = 0;
    long n;
    // Asks for little-endian, 16-bit, signed samples. n counts bytes, so n / 2 samples are kept,
    // and decoding stops at the end or at the first error with what was read so far.
    while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const auto* s = reinterpret_cast<const int16_t*>(buffer);
        d.samples.insert(d.samples.end(), s, s + n / 2);
    }
    ov_clear(&vf);
    return d;
}

}  // namespace makesound
