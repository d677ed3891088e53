// The other half.
#include "game/assets/Fine.h"
#include "game/player/A.h"
