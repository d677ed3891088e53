// SDL outside the platform; the include below it is allowed.
#include <SDL2/SDL.h>
#include "engine/core/Low.h"
