// The engine's lowest layer including the game.
#include "game/x.h"
