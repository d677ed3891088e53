#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

// The contents of a ".csa" emitter path file. The file is a stream of tokens (any run of
// carriage returns, line feeds, blanks and tabs separates them): pairs x y of points ended
// by an x of exactly -1, a label and the start delay, a label and a number nothing uses,
// then pairs time fraction to the end. A token that is no number stands for the number
// before it.
struct EmitterPathFile {
    // Points kept: the polygon fill walks every edge for each random point it tries.
    static constexpr size_t kMaxPoints = 1024;

    struct Point {
        float fX, fY;
    };
    struct Timing {
        float fTime, fFraction;
    };

    std::vector<Point> lstPoints;
    float fStartDelay = 0;
    std::vector<Timing> lstTimings;
    // The point list ran to the end of the text without its -1 (the points read are kept).
    bool bEndMarkMissing = false;
    // More than kMaxPoints points: the rest were read past and dropped.
    bool bPointsCut = false;

    // Reads the text; never fails (missing parts stay empty or 0). A time that is the last
    // token has no fraction and is dropped.
    void Parse(std::string_view text);
};
