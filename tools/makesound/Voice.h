#pragma once
// Speaks a line with Debian's espeak-ng, for the voices of the demo data.
#include <cstdint>
#include <string>
#include <vector>

namespace makesound {

struct Speech {
    std::vector<int16_t> samples;  // mono
    int rate = 22050;
};

// `text` is 8-bit (Latin-1) text as the strings table holds it; it reaches the speaker on
// its standard input, never on a command line. False with a message when espeak-ng is
// missing or fails; `missing` tells the first case apart.
bool speak(const std::string& text, Speech& speech, bool& missing, std::string& error);

}  // namespace makesound
