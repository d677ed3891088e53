#pragma once
#include "game/scene/EDirectorHud.h"
#include "game/scene/EDirectorItems.h"
#include "game/scene/EDirectorNavigation.h"

// The whole director: its three roles (navigation and modes, the HUD and its boxes, the
// items and panels) in one object, as the scene base, the sequencer and its steps and the
// scene factory take it; a place scripts through the roles alone (ELocation). ESceneDirector
// implements it; ESceneDirectorNull answers it by doing nothing (bare tests). Each object
// that uses it is given it (or the roles it uses) by its owner. Main thread only.
class ESceneDirectorServices : public virtual EDirectorNavigation,
                               public virtual EDirectorHud,
                               public virtual EDirectorItems {
public:
    ESceneDirectorServices() = default;
    ~ESceneDirectorServices() override = default;
    ESceneDirectorServices(const ESceneDirectorServices&) = delete;
    ESceneDirectorServices& operator=(const ESceneDirectorServices&) = delete;
};
