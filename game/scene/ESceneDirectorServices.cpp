#include "game/scene/ESceneDirectorServices.h"

#include "game/scene/ESceneDirectorNull.h"

constinit ESceneDirectorServices* ESceneDirectorServices::_lpInstance = nullptr;

ESceneDirectorServices::ESceneDirectorServices() { _lpInstance = this; }

ESceneDirectorServices::~ESceneDirectorServices() {
    if (_lpInstance == this) _lpInstance = nullptr;
}

ESceneDirectorServices* ESceneDirectorServices::getDirector() {
    return _lpInstance ? _lpInstance : ESceneDirectorNull::getNull();
}
