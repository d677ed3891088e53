// makevideo: writes a small Ogg Theora clip (optionally with a Vorbis tone and a mask clip).
//   makevideo OUT.ogv [--size WxH] [--fps N[/D]] [--frames N] [--pattern greys|flat|bars|split|hsplit]
//             [--colour Y,Cb,Cr] [--colour2 Y,Cb,Cr] [--chroma 420|422|444] [--quality 0..63]
//             [--audio CHANNELS] [--rate HZ] [--mask MASK.ogv]
//   makevideo --list LIST OUTPUT_FOLDER
//       makes every clip of LIST below OUTPUT_FOLDER; a line is NAME followed by the options
//       above ("videos/dream.ogv --size 320x240 --pattern bars"), a --mask name is inside the
//       folder as well; "#" at the start of a line makes it a comment.
// A clip and its mask are written whole, together, or not at all; a failure exits non-zero.
#include <cstdio>
#include <cstring>
#include <string>

#include <filesystem>

#include "tools/support/ListFile.h"
#include "tools/support/OutputFiles.h"
#include "tools/support/VideoMaker.h"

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

bool encode(const ClipSpec& clip, const std::string& path, std::vector<uint8_t>& bytes) {
    std::string error;
    bytes = videotool::makeClip(clip, &error);
    if (bytes.empty()) fprintf(stderr, "makevideo: %s: %s\n", path.c_str(), error.c_str());
    return !bytes.empty();
}

// The clip and, when asked, its mask, added to `out`.
bool make(const ClipSpec& clip, const std::string& path, const std::string& maskPath, toolsupport::OutputFiles& out) {
    std::vector<uint8_t> bytes, mask;
    if (!encode(clip, path, bytes) || (!maskPath.empty() && !encode(videotool::maskOf(clip), maskPath, mask)))
        return false;
    if (out.add(path, bytes) && (maskPath.empty() || out.add(maskPath, mask))) return true;
    fprintf(stderr, "makevideo: %s\n", out.error().c_str());
    return false;
}

// Everything added to `out` appears together, or nothing does.
bool commit(toolsupport::OutputFiles& out, bool ok) {
    if (ok && out.commit()) return true;
    if (ok) fprintf(stderr, "makevideo: %s\n", out.error().c_str());
    return false;
}

// Options from `args` (after the output name) into the clip; false after a message.
bool parseArgs(const std::vector<std::string>& args, ClipSpec& clip, std::string& outPath, std::string& maskPath) {
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            outPath = arg;
            continue;
        }
        if (i + 1 >= args.size() || !parseOption(arg, args[i + 1].c_str(), clip, maskPath)) {
            fprintf(stderr, "makevideo: bad option %s\n", arg.c_str());
            return false;
        }
        i++;
    }
    return true;
}

int runList(const std::string& listPath, const std::string& folder) {
    std::vector<toolsupport::ListLine> lines;
    std::string error;
    if (!toolsupport::readListFile(listPath, lines, error)) {
        fprintf(stderr, "makevideo: %s\n", error.c_str());
        return 1;
    }
    struct Job {
        ClipSpec clip;
        std::string path, mask;
    };
    std::vector<Job> jobs;
    bool ok = true;
    for (const toolsupport::ListLine& line : lines) {
        Job job;
        std::string name;
        if (!parseArgs(line.words, job.clip, name, job.mask) || !toolsupport::isSafeName(name) ||
            (!job.mask.empty() && !toolsupport::isSafeName(job.mask))) {
            fprintf(stderr, "makevideo: %s\n", toolsupport::lineError(listPath, line, "expected NAME OPTIONS...").c_str());
            ok = false;
            continue;
        }
        job.path = folder + "/" + name;
        if (!job.mask.empty()) job.mask = folder + "/" + job.mask;
        jobs.push_back(job);
    }
    if (!ok) return 1;
    toolsupport::OutputFiles out;
    ok = toolsupport::runParallel(jobs.size(), toolsupport::defaultThreads(), [&](size_t i) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(jobs[i].path).parent_path(), ec);
        if (!jobs[i].mask.empty()) std::filesystem::create_directories(std::filesystem::path(jobs[i].mask).parent_path(), ec);
        return make(jobs[i].clip, jobs[i].path, jobs[i].mask, out);
    });
    if (!commit(out, ok)) return 1;
    printf("makevideo: %zu clips made from %s\n", jobs.size(), listPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--list") {
        if (args.size() != 3) {
            fprintf(stderr, "usage: makevideo --list LIST OUTPUT_FOLDER\n");
            return 1;
        }
        return runList(args[1], args[2]);
    }
    ClipSpec clip;
    std::string outPath, maskPath;
    if (!parseArgs(args, clip, outPath, maskPath)) return 1;
    if (outPath.empty()) {
        fprintf(stderr,
                "usage: makevideo OUT.ogv [--size WxH] [--fps N[/D]] [--frames N] "
                "[--pattern greys|flat|bars|split|hsplit] [--colour Y,Cb,Cr] [--colour2 Y,Cb,Cr] "
                "[--chroma 420|422|444] [--quality Q] [--audio CHANNELS] [--rate HZ] [--mask MASK.ogv]\n"
                "       makevideo --list LIST OUTPUT_FOLDER\n");
        return 1;
    }
    toolsupport::OutputFiles out;
    return commit(out, make(clip, outPath, maskPath, out)) ? 0 : 1;
}
