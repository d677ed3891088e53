#pragma once
#include "game/scene/EDirectorHud.h"
#include "game/scene/EDirectorItems.h"
#include "game/scene/EDirectorNavigation.h"

// The whole director: its three roles (navigation and modes, the HUD and its boxes, the
// items and panels) in one object, as the scene base, the sequencer and its steps and the
// scene factory take it; a place scripts through the roles alone (ELocation). ESceneDirector
// implements it; ESceneDirectorNull answers it by doing nothing (bare tests). Making an
// object of a class that implements it registers that object as the one instance (as the
// director's own global does); destroying it unregisters it. Main thread only.
class ESceneDirectorServices : public virtual EDirectorNavigation,
                               public virtual EDirectorHud,
                               public virtual EDirectorItems {
public:
    ESceneDirectorServices();
    ~ESceneDirectorServices() override;
    ESceneDirectorServices(const ESceneDirectorServices&) = delete;
    ESceneDirectorServices& operator=(const ESceneDirectorServices&) = delete;

    // The registered instance, or null when there is no director.
    static ESceneDirectorServices* getInstance() { return _lpInstance; }

protected:
    // An instance that is not registered (the director that does nothing).
    struct Unregistered {};
    explicit ESceneDirectorServices(Unregistered) {}

private:
    static ESceneDirectorServices* _lpInstance;
};
