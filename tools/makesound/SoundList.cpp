/*
 * Turns one list line into a SoundItem, and later turns that item into encoded Ogg Vorbis bytes.
 * parseSoundLine resets the item and sets its defaults, then reads the name, kind and length. It
 * applies each KEY=VALUE through applyOption and checks every range with validate before copying
 * channels and rate into the encode options. makeSound picks the samples by kind: a signal, chord
 * loops, or strings-table lines spoken through speak, with a quiet tone when nothing can be
 * spoken. The VoiceContext is shared by all calls, and its speakerMissing flag is read and set
 * only under a static mutex, so the missing-speaker warning is printed once.
 */
#include "tools/makesound/SoundList.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

#include "tools/makesound/Voice.h"
#include "tools/support/Chords.h"

namespace makesound {

namespace {

// Accepts only text that strtod consumes to its end and that gives a finite value, so "", "12x",
// "inf" and "nan" all fail.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == 0 && std::isfinite(value);
}

// Each comma-separated name goes through parseChord, so "Am,F" gives two chords; an empty text
// gives none and fails.
bool parseChords(const std::string& text, std::vector<std::vector<double>>& chords) {
    std::stringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        std::vector<double> notes;
        if (!parseChord(name, notes)) return false;
        chords.push_back(notes);
    }
    return !chords.empty();
}

// chords and text are handled before the numeric parse because their values are not numbers, and
// each is accepted only for its own kind.
bool applyOption(const std::string& key, const std::string& value, SoundItem& item) {
    double v = 0;
    if (key == "chords") return item.kind == ItemKind::Chords && parseChords(value, item.chords);
    if (key == "text") return item.kind == ItemKind::Voice && !value.empty() && (item.textId = value, true);
    if (!parseNumber(value, v)) return false;
    SignalSpec& s = item.signal;
    // Integer keys truncate through static_cast, so rate=22050.9 stores 22050.
    if (key == "freq") s.frequency = v;
    else if (key == "amp") s.amplitude = v;
    else if (key == "fade") s.fadeMs = v;
    else if (key == "seed") s.seed = static_cast<uint32_t>(v);
    else if (key == "rate") s.rate = static_cast<int>(v);
    else if (key == "channels") s.channels = static_cast<int>(v);
    else if (key == "quality") item.encode.quality = static_cast<float>(v);
    else return false;
    return true;
}

// A voice skips the seconds check because its length is "-" and is never parsed. The frequency
// must lie below half the rate for every kind: at 22050 Hz, freq must stay under 11025.
bool validate(const SoundItem& item) {
    const SignalSpec& s = item.signal;
    if (s.channels != 1 && s.channels != 2) return false;
    if (s.rate < 8000 || s.rate > 48000) return false;
    if (item.kind != ItemKind::Voice && !(s.seconds > 0 && s.seconds <= 120)) return false;
    if (item.encode.quality < -0.1f || item.encode.quality > 1.0f) return false;
    if (item.kind == ItemKind::Chords && item.chords.empty()) return false;
    if (item.kind == ItemKind::Voice && item.textId.empty()) return false;
    return s.frequency > 0 && s.frequency < s.rate / 2.0 && s.fadeMs >= 0 && s.amplitude >= 0 && s.amplitude <= 1;
}

// The same short, quiet murmur for every line whose text cannot be spoken.
std::vector<int16_t> neutralVoice(int rate) {
    SignalSpec s;
    s.kind = SignalKind::Tone;
    s.seconds = 0.6;
    s.rate = rate;
    s.frequency = 180;
    s.amplitude = 0.15;
    s.fadeMs = 150;
    return makeSignal(s);
}

}  // namespace

bool parseSoundLine(const toolsupport::ListLine& line, SoundItem& item, std::string& error) {
    const auto& w = line.words;
    // The comma expression sets the message and yields false; the same form returns the errors
    // below.
    if (w.size() < 3) return error = "expected NAME KIND SECONDS [KEY=VALUE...]", false;
    // Resetting keeps values from an earlier line out of a reused item.
    item = SoundItem{};
    item.name = w[0];
    // Defaults are set before the options are read, so KEY=VALUE overrides them.
    item.signal.rate = 22050;  // the demo's sounds are small: mono, 22 kHz, low quality
    item.signal.amplitude = 0.4;
    item.encode.quality = 0.1f;
    // A size of at least 5 requires a character before ".ogg", so a bare ".ogg" is rejected.
    if (!toolsupport::isSafeName(item.name) || item.name.size() < 5 ||
        item.name.compare(item.name.size() - 4, 4, ".ogg") != 0)
        return error = "'" + item.name + "' is no plain name ending in .ogg", false;
    const std::string& kind = w[1];
    if (kind == "chord") item.kind = ItemKind::Chords;
    else if (kind == "voice") item.kind = ItemKind::Voice;
    else if (!parseKind(kind, item.signal.kind)) return error = "unknown kind '" + kind + "'", false;
    // A voice needs the literal "-"; any other kind needs a number, whose range validate checks
    // later.
    if (item.kind == ItemKind::Voice ? w[2] != "-" : !parseNumber(w[2], item.signal.seconds))
        return error = "bad length '" + w[2] + "' (a voice takes '-')", false;
    for (size_t i = 3; i < w.size(); ++i) {
        // Splits at the first '=', so "text=a=b" gives the key "text" and the value "a=b"; "=5"
        // gives an empty key, which applyOption rejects.
        size_t eq = w[i].find('=');
        if (eq == std::string::npos || !applyOption(w[i].substr(0, eq), w[i].substr(eq + 1), item))
            return error = "bad option '" + w[i] + "'", false;
    }
    if (!validate(item)) return error = "values out of range", false;
    // Copied only after validation, so rate= and channels= also reach the encoder.
    item.encode.channels = item.signal.channels;
    item.encode.rate = item.signal.rate;
    return true;
}

bool makeSound(const SoundItem& item, VoiceContext& voices, std::vector<uint8_t>& bytes, std::string& error) {
    std::vector<int16_t> samples;
    EncodeOptions encode = item.encode;
    if (item.kind == ItemKind::Signal) {
        samples = makeSignal(item.signal);
    } else if (item.kind == ItemKind::Chords) {
        samples = makeChords(item.chords, item.signal.seconds, item.signal.rate, item.signal.amplitude);
        // Chord loops are always encoded mono, whatever channels= asked for.
        encode.channels = 1;
    } else {
        encode.channels = 1;
        // Several ids are spoken one after the other; ids the table lacks are left out.
        std::string joined, unknown;
        std::stringstream ids(item.textId);
        for (std::string id; std::getline(ids, id, ',');) {
            // With no table, the default iterator is never compared, because the next condition
            // tests voices.strings first.
            auto found = voices.strings ? voices.strings->find(id) : std::map<std::string, std::string>::const_iterator{};
            // An id whose text is empty counts as unknown. With text=a,b and only a known, joined
            // holds a's text and unknown holds 'b'; with both known, joined reads "A ... B".
            if (voices.strings && found != voices.strings->end() && !found->second.empty())
                joined += (joined.empty() ? "" : " ... ") + found->second;
            else
                unknown += (unknown.empty() ? "'" : ", '") + id + "'";
        }
        if (!unknown.empty())
            fprintf(stderr, "makesound: %s: the strings table has no text %s%s\n", item.name.c_str(), unknown.c_str(),
                    joined.empty() ? "; a neutral sound stands in" : "");
        // A null text means no id had text, so the branch below goes straight to the neutral
        // sound.
        const std::string* text = joined.empty() ? nullptr : &joined;
        Speech speech;
        bool missing = false;
        std::string why;
        if (text && speak(*text, speech, missing, why)) {
            samples = std::move(speech.samples);
            // The encoder takes the rate of espeak-ng's WAV, not the item's rate.
            encode.rate = speech.rate;
        } else {
            // All threads share voices, so the flag is tested and set only while holding this
            // lock.
            static std::mutex warned;
            std::lock_guard<std::mutex> lock(warned);
            if (!text) {
                // Reported above.
            } else if (!missing) {
                // espeak-ng was found but failed some other way, so the item fails instead of
                // falling back.
                return error = item.name + ": " + why, false;
            } else if (!voices.speakerMissing) {
                voices.speakerMissing = true;
                fprintf(stderr, "makesound: warning: espeak-ng is not installed; voices get a neutral sound\n");
            }
            // The fallback is made at the item's rate, so the encode rate is reset to match it.
            samples = neutralVoice(item.signal.rate);
            encode.rate = item.signal.rate;
        }
    }
    return encodeOggVorbis(samples, encode, bytes, error);
}

}  // namespace makesound
