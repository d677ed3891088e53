/*
 * Turns chord names into frequencies and renders a chord sequence as mono 16-bit samples.
 * parseChord reads a root letter, an optional '#' or 'b' and a quality suffix, and maps them to
 * semitone steps measured from A3 at 220 Hz. makeChords gives every chord an equal share of the
 * time. Each sample mixes a slightly detuned pad of the chord's notes, a bass an octave below its
 * first note and a decaying pluck that cycles through the notes. The pad and bass fade in and out
 * with each chord, and the mix is clamped to full scale at the end.
 */
#include "tools/support/Chords.h"

#include <algorithm>
#include <cmath>

namespace makesound {

namespace {

// Semitones of the root above A.
bool rootOf(const std::string& name, size_t& used, int& semitone) {
    // Indexed by the letter minus 'A'; for example "C" gives 3, "C#" gives 4 and "Ab" gives -1.
    // `used` tells parseChord where the quality suffix starts.
    static const int kSteps[7] = {0, 2, 3, 5, 7, 8, 10};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return false;
    semitone = kSteps[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        semitone += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    return true;
}

// For example, 0 gives 220 Hz, 12 gives 440 Hz and 3 gives about 261.6 Hz.
double frequencyOf(int semitonesAboveA3) { return 220.0 * std::pow(2.0, semitonesAboveA3 / 12.0); }

// Rises over `attack`, stays, falls over `release`: a raised cosine at both ends.
double envelope(double t, double length, double attack, double release) {
    // Gives 0 at t = 0 and 1 at t = attack; the tail mirrors this using the time left, and max
    // keeps it at 0 past the end.
    if (t < attack) return 0.5 - 0.5 * std::cos(M_PI * t / attack);
    if (t > length - release) return 0.5 - 0.5 * std::cos(M_PI * std::max(0.0, length - t) / release);
    return 1.0;
}

// A soft tone: the fundamental with two quiet overtones.
double voice(double phase) { return std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase); }

}  // namespace

bool parseChord(const std::string& name, std::vector<double>& frequencies) {
    size_t used = 0;
    int root = 0;
    // A name that fails here, or an unknown suffix below, returns false and leaves `frequencies`
    // as it was.
    if (!rootOf(name, used, root)) return false;
    const std::string quality = name.substr(used);
    std::vector<int> steps;
    if (quality.empty()) steps = {0, 4, 7};
    else if (quality == "m") steps = {0, 3, 7};
    else if (quality == "7") steps = {0, 4, 7, 10};
    else if (quality == "m7") steps = {0, 3, 7, 10};
    else if (quality == "maj7") steps = {0, 4, 7, 11};
    else if (quality == "sus2") steps = {0, 2, 7};
    else if (quality == "sus4") steps = {0, 5, 7};
    else return false;
    // Keep the chords in one octave band around middle C, so progressions move smoothly.
    if (root > 4) root -= 12;
    frequencies.clear();
    // Each step is taken as semitones above A3, plus 3; for example "Am" gives 3, 6 and 10, which
    // is about 261.6, 311.1 and 392.0 Hz.
    for (int s : steps) frequencies.push_back(frequencyOf(root + s + 3));
    return true;
}

std::vector<int16_t> makeChords(const std::vector<std::vector<double>>& chords, double seconds, int rate,
                                double amplitude) {
    // For example, 2.5 s at 44100 Hz gives 110250 frames.
    const size_t frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<double> mix(frames, 0.0);
    // With no chords or no frames the result is silence of the rounded length.
    if (chords.empty() || frames == 0) return std::vector<int16_t>(frames, 0);
    const double length = seconds / static_cast<double>(chords.size());
    // For example, 4 chords over 8 s give 2 s each with a 0.6 s fade, while 4 chords over 1.2 s
    // give 0.3 s each with a 0.1 s fade.
    const double fade = std::min(0.6, length / 3);
    for (size_t c = 0; c < chords.size(); ++c) {
        const std::vector<double>& notes = chords[c];
        const size_t first = static_cast<size_t>(c * length * rate);
        // The start index is truncated and the end is capped at `frames`, so rounding never writes
        // past the buffer.
        const size_t last = std::min(frames, static_cast<size_t>((c + 1) * length * rate));
        const double arpStep = length / 8;  // eight plucked notes over each chord
        for (size_t i = first; i < last; ++i) {
            const double t = static_cast<double>(i - first) / rate;
            const double env = envelope(t, length, fade, fade);
            double pad = 0.0;
            // Each later note is sharpened by 0.15% per index, so the voices beat gently against
            // each other.
            for (size_t n = 0; n < notes.size(); ++n) pad += voice(2 * M_PI * notes[n] * t * (1.0 + 0.0015 * n));
            pad /= static_cast<double>(notes.size());
            const double bass = std::sin(2 * M_PI * notes[0] / 2 * t);
            const int step = static_cast<int>(t / arpStep);
            const double since = t - step * arpStep;
            // The step number picks the notes in turn, one octave up, and `since` restarts the
            // exp(-5 s) decay at every step.
            const double pluckFreq = notes[static_cast<size_t>(step) % notes.size()] * 2;
            const double pluck = std::sin(2 * M_PI * pluckFreq * since) * std::exp(-since * 5.0);
            // The pluck gets its own 50 ms edges rather than the chord fade, so it stays audible
            // near chord boundaries.
            mix[i] = env * (0.45 * pad + 0.3 * bass) + 0.2 * pluck * envelope(t, length, 0.05, 0.05);
        }
    }
    const double scale = std::clamp(amplitude, 0.0, 1.0) * 32767.0;
    std::vector<int16_t> out(frames);
    // Peaks beyond ±1 saturate; amplitude was clamped to 0..1 above.
    for (size_t i = 0; i < frames; ++i) out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * scale));
    return out;
}

}  // namespace makesound
