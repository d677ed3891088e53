/*
 * Holds at most one looping ghost stream, because open always stops the previous one before
 * fetching the next.
 */
#include "game/locations/GhostStream.h"

#include <string>

#include "engine/media/KSound.h"
#include "game/assets/EMusicBank.h"

namespace location {

GhostStream::~GhostStream() { stop(); }

void GhostStream::open(const char* szWorld) {
    stop();
    _lpStream = EMusicBank::getMusic(("ghost_longvoice_" + std::string(szWorld)).c_str());
    // When the bank has no such stream, the pointer stays null; get then returns null and stop
    // does nothing.
    if (!_lpStream) return;
    _lpStream->setVolume(0);
    _lpStream->playStream(true);
}

void GhostStream::stop() {
    if (_lpStream) _lpStream->stopStream();
    _lpStream = nullptr;
}

}  // namespace location
