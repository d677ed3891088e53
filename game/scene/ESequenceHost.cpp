/*
 * Tracks the one host instance: the newest host constructed replaces the last, and a destroyed
 * host clears the pointer only if it is still the registered one.
 */
#include "game/scene/ESequenceHost.h"

constinit ESequenceHost* ESequenceHost::_lpInstance = nullptr;

ESequenceHost::ESequenceHost() { _lpInstance = this; }

ESequenceHost::~ESequenceHost() {
    if (_lpInstance == this) _lpInstance = nullptr;
}
