// One half of a circle.
#include "game/player/B.h"
