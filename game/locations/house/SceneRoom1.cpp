/*
 * Entering bedroom 1 starts the house music and nothing else.
 */
#include "game/locations/house/SceneRoom1.h"

#include "game/locations/ELocation.h"

void SceneRoom1::Init() { houseMusic(); }
