// makefont: bakes a bitmap font (a "%ktext " description and its page pictures) from a
// TrueType font with FreeType.
//
//   makefont [--chars RANGES] FONT.ttf SIZE OUTPUT_BASE
//       writes OUTPUT_BASE.txt and OUTPUT_BASE.png (further pages numbered on from it);
//       SIZE is the size in pixels per em; RANGES are hexadecimal code points and ranges
//       such as "20-7E,A0-FF" (default: Latin-1 and the Windows-1252 punctuation).
//   makefont --list LIST FONT_FOLDER OUTPUT_FOLDER
//       bakes every font named in LIST; each line is "NAME FONT.ttf SIZE..." where a
//       SIZE is a number or a range "8-20" and "{size}" in NAME stands for the size;
//       "#" starts a comment.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/makefont/FontBaker.h"
#include "tools/support/GlyphRasterizer.h"
#include "tools/makefont/FontList.h"
#include "tools/support/ListFile.h"

namespace {

using makefont::FontJob;

int usage() {
    fprintf(stderr,
            "usage: makefont [--chars RANGES] FONT.ttf SIZE OUTPUT_BASE\n"
            "       makefont --list LIST FONT_FOLDER OUTPUT_FOLDER\n");
    return 2;
}

bool bakeOne(const FontJob& job, const std::vector<uint32_t>& codes, toolsupport::OutputFiles* shared = nullptr) {
    makefont::GlyphRasterizer rasterizer;
    if (!rasterizer.open(job.fontPath, job.size)) {
        fprintf(stderr, "makefont: %s\n", rasterizer.error().c_str());
        return false;
    }
    makefont::FontBaker baker;
    if (!baker.bake(rasterizer, codes)) {
        fprintf(stderr, "makefont: %s at %d: %s\n", job.fontPath.c_str(), job.size, baker.error().c_str());
        return false;
    }
    std::string error;
    if (!(shared ? baker.write(job.outputBase, *shared, error) : baker.write(job.outputBase, error))) {
        fprintf(stderr, "makefont: cannot write %s: %s\n", job.outputBase.c_str(), error.c_str());
        return false;
    }
    return true;
}

int runList(const char* listPath, const char* fontFolder, const char* outFolder) {
    std::string error;
    std::vector<FontJob> jobs;
    if (!makefont::readFontList(listPath, fontFolder, outFolder, jobs, error)) {
        fprintf(stderr, "makefont: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(outFolder, ec);
    if (ec) {
        fprintf(stderr, "makefont: cannot create %s: %s\n", outFolder, ec.message().c_str());
        return 1;
    }
    const std::vector<uint32_t> codes = makefont::defaultCharacters();
    // Fonts are independent: bake them side by side; the whole list appears or none of it.
    toolsupport::OutputFiles out;
    if (!toolsupport::runParallel(jobs.size(), toolsupport::defaultThreads(),
                                  [&](size_t i) { return bakeOne(jobs[i], codes, &out); }))
        return 1;
    if (!out.commit()) {
        fprintf(stderr, "makefont: %s\n", out.error().c_str());
        return 1;
    }
    printf("makefont: %zu fonts baked into %s\n", jobs.size(), outFolder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--list") return runList(argv[2], argv[3], argv[4]);

    std::vector<uint32_t> codes = makefont::defaultCharacters();
    if (args.size() >= 2 && args[0] == "--chars") {
        std::string error;
        if (!makefont::parseCodeRanges(args[1], codes, error)) {
            fprintf(stderr, "makefont: %s\n", error.c_str());
            return 2;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3) return usage();
    FontJob job;
    job.fontPath = args[0];
    job.outputBase = args[2];
    if (!makefont::parseSize(args[1], job.size)) return usage();
    return bakeOne(job, codes) ? 0 : 1;
}
