#include "game/locations/house/SceneRoom1.h"

#include "game/locations/LocationDirector.h"

void SceneRoom1::Init() { location::houseMusic(); }
