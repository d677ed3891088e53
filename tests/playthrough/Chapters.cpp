/*
 * Keeps one program-wide list of named chapters, each with the frame count and wall time at which
 * it began, and turns it into a timing report. chapter adds an entry and prints its name at once;
 * takeChapterLog measures each chapter up to the next one's start, the last up to the current
 * frame and time, then clears the list.
 */
#include <chrono>
#include <cstdio>
#include <vector>

#include "tests/playthrough/PlayThrough.h"

namespace playthrough {

namespace {

struct Chapter {
    std::string name;
    uint64_t nFirstFrame = 0;
    std::chrono::steady_clock::time_point start;
};

// A function-local static, built on first use and shared by every test in the program.
std::vector<Chapter>& chapters() {
    static std::vector<Chapter> list;
    return list;
}

}  // namespace

void chapter(storytest::Story& story, const std::string& name) {
    chapters().push_back({name, story.game().frameCount(), std::chrono::steady_clock::now()});
    std::fprintf(stderr, "[chapter] %s\n", name.c_str());
}

std::string takeChapterLog(storytest::Story& story) {
    std::string text;
    const auto now = std::chrono::steady_clock::now();
    std::vector<Chapter>& list = chapters();
    for (size_t i = 0; i < list.size(); i++) {
        const bool bLast = i + 1 == list.size();
        // Chapters starting at frames 100 and 250, with the game now at frame 400, give 150 frames
        // each.
        const uint64_t nEnd = bLast ? story.game().frameCount() : list[i + 1].nFirstFrame;
        const uint64_t nFrames = nEnd - list[i].nFirstFrame;
        const auto end = bLast ? now : list[i + 1].start;
        const double fSeconds = std::chrono::duration<double>(end - list[i].start).count();
        // snprintf cuts any line longer than 255 characters; names are padded to 56 columns.
        char line[256];
        std::snprintf(line, sizeof(line), "%-56s %6llu frames %7.1f s\n", list[i].name.c_str(),
                      static_cast<unsigned long long>(nFrames), fSeconds);
        text += line;
    }
    list.clear();
    return text;
}

}  // namespace playthrough
