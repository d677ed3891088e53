// makevideo: writes a small Ogg Theora clip (optionally with a Vorbis tone and a mask clip).
//   makevideo OUT.ogv [--size WxH] [--fps N[/D]] [--frames N] [--pattern greys|flat|bars|split|hsplit]
//             [--colour Y,Cb,Cr] [--colour2 Y,Cb,Cr] [--chroma 420|422|444] [--quality 0..63]
//             [--audio CHANNELS] [--rate HZ] [--mask MASK.ogv]
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/makevideo/VideoMaker.h"

namespace {

using videotool::ClipSpec;
using videotool::Pattern;

bool parsePattern(const char* text, Pattern& pattern) {
    const struct {
        const char* name;
        Pattern pattern;
    } names[] = {{"greys", Pattern::Greys}, {"flat", Pattern::Flat}, {"bars", Pattern::Bars},
                 {"split", Pattern::SplitLeft}, {"hsplit", Pattern::SplitTop}};
    for (const auto& n : names) {
        if (strcmp(text, n.name) == 0) {
            pattern = n.pattern;
            return true;
        }
    }
    return false;
}

bool parseColour(const char* text, videotool::YCbCr& colour) {
    unsigned y, cb, cr;
    if (sscanf(text, "%u,%u,%u", &y, &cb, &cr) != 3 || y > 255 || cb > 255 || cr > 255) return false;
    colour = {uint8_t(y), uint8_t(cb), uint8_t(cr)};
    return true;
}

bool parseOption(const std::string& name, const char* value, ClipSpec& clip, std::string& maskPath) {
    if (name == "--size") return sscanf(value, "%dx%d", &clip.width, &clip.height) == 2;
    if (name == "--fps") {
        clip.fpsDenominator = 1;
        return sscanf(value, "%d/%d", &clip.fpsNumerator, &clip.fpsDenominator) >= 1;
    }
    if (name == "--frames") return sscanf(value, "%d", &clip.frames) == 1;
    if (name == "--pattern") return parsePattern(value, clip.pattern);
    if (name == "--colour") return parseColour(value, clip.first);
    if (name == "--colour2") return parseColour(value, clip.second);
    if (name == "--chroma")
        return sscanf(value, "%d", &clip.chroma) == 1 && (clip.chroma == 420 || clip.chroma == 422 || clip.chroma == 444);
    if (name == "--quality") return sscanf(value, "%d", &clip.quality) == 1;
    if (name == "--audio") return sscanf(value, "%d", &clip.channels) == 1 && clip.channels >= 0 && clip.channels <= 8;
    if (name == "--rate") return sscanf(value, "%d", &clip.sampleRate) == 1;
    if (name == "--mask") {
        maskPath = value;
        return true;
    }
    return false;
}

bool make(const ClipSpec& clip, const std::string& path) {
    std::string error;
    std::vector<uint8_t> bytes = videotool::makeClip(clip, &error);
    if (bytes.empty()) {
        fprintf(stderr, "makevideo: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (!videotool::writeFile(path, bytes)) {
        fprintf(stderr, "makevideo: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ClipSpec clip;
    std::string outPath, maskPath;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            outPath = arg;
            continue;
        }
        if (i + 1 >= argc || !parseOption(arg, argv[i + 1], clip, maskPath)) {
            fprintf(stderr, "makevideo: bad option %s\n", arg.c_str());
            return 1;
        }
        i++;
    }
    if (outPath.empty()) {
        fprintf(stderr,
                "usage: makevideo OUT.ogv [--size WxH] [--fps N[/D]] [--frames N] "
                "[--pattern greys|flat|bars|split|hsplit] [--colour Y,Cb,Cr] [--colour2 Y,Cb,Cr] "
                "[--chroma 420|422|444] [--quality Q] [--audio CHANNELS] [--rate HZ] [--mask MASK.ogv]\n");
        return 1;
    }
    if (!make(clip, outPath)) return 1;
    if (!maskPath.empty() && !make(videotool::maskOf(clip), maskPath)) return 1;
    return 0;
}
