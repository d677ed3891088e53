#pragma once
#include "game/director/EDirectorHudNull.h"
#include "game/director/EDirectorItemsNull.h"
#include "game/director/EDirectorNavigationNull.h"
#include "game/scene/ESceneDirectorServices.h"

// The whole director that does nothing, for what takes the whole director (the scene base,
// the sequencer): its three roles are the null ones. A test that needs one role passes that
// role's null alone.
class ESceneDirectorNull : public ESceneDirectorServices,
                           public EDirectorNavigationNull,
                           public EDirectorHudNull,
                           public EDirectorItemsNull {
public:
    // A registered instance (a test double standing for the director).
    ESceneDirectorNull() = default;
    // The one unregistered instance getDirector() falls back to.
    static ESceneDirectorNull* getNull();
    // The registered director, else the one that does nothing: never null.
    static ESceneDirectorServices* getDirector();

private:
    explicit ESceneDirectorNull(Unregistered tag) : ESceneDirectorServices(tag) {}
};
