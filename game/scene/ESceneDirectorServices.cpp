/*
 * Tracks the most recently constructed director in _lpInstance, cleared only when that same object
 * is destroyed.
 */
#include "game/scene/ESceneDirectorServices.h"

constinit ESceneDirectorServices* ESceneDirectorServices::_lpInstance = nullptr;

ESceneDirectorServices::ESceneDirectorServices() { _lpInstance = this; }

ESceneDirectorServices::~ESceneDirectorServices() {
    if (_lpInstance == this) _lpInstance = nullptr;
}
