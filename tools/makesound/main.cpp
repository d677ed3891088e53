// makesound: writes a short Ogg Vorbis file (a tone, a noise burst or silence) for the demo
// data and the tests.
//
//   makesound OUTPUT.ogg tone|noise|silence SECONDS [--rate HZ] [--channels 1|2]
//             [--freq HZ] [--amp 0..1] [--fade MS] [--seed N] [--quality -0.1..1]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/makesound/OggVorbisWriter.h"
#include "tools/makesound/Signal.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: makesound OUTPUT.ogg tone|noise|silence SECONDS [--rate HZ] [--channels 1|2]\n"
                 "                 [--freq HZ] [--amp 0..1] [--fade MS] [--seed N] [--quality -0.1..1]\n");
}

bool parseNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == 0;
}

// Reads the options after the three positional arguments; false on anything unknown.
bool parseOptions(int argc, char** argv, makesound::SignalSpec& spec, makesound::EncodeOptions& enc) {
    for (int i = 4; i < argc; i += 2) {
        const std::string name = argv[i];
        double v = 0;
        if (i + 1 >= argc || !parseNumber(argv[i + 1], v)) return false;
        if (name == "--rate") spec.rate = static_cast<int>(v);
        else if (name == "--channels") spec.channels = static_cast<int>(v);
        else if (name == "--freq") spec.frequency = v;
        else if (name == "--amp") spec.amplitude = v;
        else if (name == "--fade") spec.fadeMs = v;
        else if (name == "--seed") spec.seed = static_cast<uint32_t>(v);
        else if (name == "--quality") enc.quality = static_cast<float>(v);
        else return false;
    }
    return true;
}

bool validate(const makesound::SignalSpec& spec) {
    if (spec.channels != 1 && spec.channels != 2) return false;
    if (spec.rate < 8000 || spec.rate > 192000) return false;
    if (!(spec.seconds > 0 && spec.seconds <= 600)) return false;
    return spec.frequency > 0 && spec.frequency < spec.rate / 2.0 && spec.fadeMs >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    makesound::SignalSpec spec;
    makesound::EncodeOptions enc;
    if (argc < 4 || !makesound::parseKind(argv[2], spec.kind) || !parseNumber(argv[3], spec.seconds) ||
        !parseOptions(argc, argv, spec, enc) || !validate(spec)) {
        usage();
        return 2;
    }
    enc.channels = spec.channels;
    enc.rate = spec.rate;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!makesound::encodeOggVorbis(makesound::makeSignal(spec), enc, bytes, error)) {
        std::fprintf(stderr, "makesound: %s\n", error.c_str());
        return 1;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.good()) {
        std::fprintf(stderr, "makesound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
