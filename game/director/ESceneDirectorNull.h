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
    ESceneDirectorNull() = default;
};
