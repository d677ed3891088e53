#pragma once
// Calm music for the demo data: a progression of chords, each held as a soft pad over a
// low root with a slow arpeggio on top, shaped so that the end flows back into the start
// when the track loops.
#include <cstdint>
#include <string>
#include <vector>

namespace makesound {

// The frequencies of a chord named like "C", "Am", "F#m", "Bb", "G7", "Cmaj7", "Dsus4".
bool parseChord(const std::string& name, std::vector<double>& frequencies);

// Mono samples: the chords one after the other, evenly over `seconds`.
std::vector<int16_t> makeChords(const std::vector<std::vector<double>>& chords, double seconds, int rate,
                                double amplitude);

}  // namespace makesound
