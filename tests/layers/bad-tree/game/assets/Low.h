// The lowest game folder including a higher one.
#include "game/scene/High.h"
