#pragma once
// The sound lists of the demo data (see main.cpp for the format) and the making of one item.
#include <map>
#include <string>
#include <vector>

#include "tools/support/ListFile.h"
#include "tools/support/OggVorbisWriter.h"
#include "tools/support/Signal.h"

namespace makesound {

enum class ItemKind { Signal, Chords, Voice };

struct SoundItem {
    std::string name;  // output path inside the folder, "sounds/click.ogg"
    ItemKind kind = ItemKind::Signal;
    SignalSpec signal;
    EncodeOptions encode;
    std::vector<std::vector<double>> chords;
    std::string textId;  // voices: the strings-table id of the line
};

// One line into an item; false with a message.
bool parseSoundLine(const toolsupport::ListLine& line, SoundItem& item, std::string& error);

struct VoiceContext {
    const std::map<std::string, std::string>* strings = nullptr;
    bool speakerMissing = false;  // set once espeak-ng was found missing (warned once)
};

// The encoded file of an item.
bool makeSound(const SoundItem& item, VoiceContext& voices, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace makesound
