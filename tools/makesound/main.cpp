// makesound: writes short Ogg Vorbis files (tones, noise bursts, silence, calm chord loops,
// spoken lines) for the demo data and the tests.
//
//   makesound OUTPUT.ogg tone|noise|silence SECONDS [--rate HZ] [--channels 1|2]
//             [--freq HZ] [--amp 0..1] [--fade MS] [--seed N] [--quality -0.1..1]
//   makesound --list LIST OUTPUT_FOLDER [--strings TABLE]
//       makes every sound of LIST below OUTPUT_FOLDER. A line is
//           NAME KIND SECONDS [KEY=VALUE...]
//       NAME the file inside the folder ("sounds/click.ogg"); KIND tone, noise, silence,
//       chord (KEY chords=Am,F,C,G: the chords evenly over SECONDS, mono) or voice (SECONDS
//       "-", KEY text=ID: the line of the strings table TABLE spoken by espeak-ng; a text
//       the table lacks, or a missing espeak-ng, gives a short neutral sound with a warning);
//       KEYs freq, amp, fade (ms), seed, rate (22050), channels (1), quality (0.1).
//       "#" at the start of a line makes it a comment.
// Files are written whole or not at all; a failure exits non-zero.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tools/support/OggVorbisWriter.h"
#include "tools/support/Signal.h"
#include "tools/makesound/SoundList.h"
#include "tools/support/OutputFiles.h"
#include "tools/support/StringsTable.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: makesound OUTPUT.ogg tone|noise|silence SECONDS [--rate HZ] [--channels 1|2]\n"
                 "                 [--freq HZ] [--amp 0..1] [--fade MS] [--seed N] [--quality -0.1..1]\n"
                 "       makesound --list LIST OUTPUT_FOLDER [--strings TABLE]\n");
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

int runList(const std::string& listPath, const std::string& folder, const std::string& stringsPath) {
    std::string error;
    std::vector<toolsupport::ListLine> lines;
    std::vector<makesound::SoundItem> items;
    bool ok = toolsupport::readListFile(listPath, lines, error);
    for (const toolsupport::ListLine& line : lines) {
        makesound::SoundItem item;
        std::string why;
        if (makesound::parseSoundLine(line, item, why)) {
            items.push_back(item);
        } else {
            std::fprintf(stderr, "makesound: %s\n", toolsupport::lineError(listPath, line, why).c_str());
            ok = false;
        }
    }
    std::map<std::string, std::string> strings;
    makesound::VoiceContext voices;
    if (!stringsPath.empty()) {
        ok = ok && toolsupport::readStringsTable(stringsPath, strings, error);
        voices.strings = &strings;
    }
    if (!ok) {
        if (!error.empty()) std::fprintf(stderr, "makesound: %s\n", error.c_str());
        return 1;
    }
    // The whole list appears or none of it.
    toolsupport::OutputFiles out;
    ok = toolsupport::runParallel(items.size(), toolsupport::defaultThreads(), [&](size_t i) {
        std::vector<uint8_t> bytes;
        std::string why;
        const std::string path = folder + "/" + items[i].name;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (makesound::makeSound(items[i], voices, bytes, why) && (out.add(path, bytes) || (why = out.error(), false)))
            return true;
        std::fprintf(stderr, "makesound: %s: %s\n", items[i].name.c_str(), why.c_str());
        return false;
    });
    if (!ok || !out.commit()) {
        if (ok) std::fprintf(stderr, "makesound: %s\n", out.error().c_str());
        return 1;
    }
    std::printf("makesound: %zu sounds made from %s\n", items.size(), listPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A speaker that stops early must not end this tool through its closed pipe.
    signal(SIGPIPE, SIG_IGN);
    if (argc >= 4 && std::string(argv[1]) == "--list") {
        if (argc == 4) return runList(argv[2], argv[3], "");
        if (argc == 6 && std::string(argv[4]) == "--strings") return runList(argv[2], argv[3], argv[5]);
        usage();
        return 2;
    }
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
    if (!toolsupport::writeFileAtomically(argv[1], bytes, error)) {
        std::fprintf(stderr, "makesound: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
