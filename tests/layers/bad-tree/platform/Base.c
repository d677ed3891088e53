// Allowed: SDL in the platform.
#include <SDL2/SDL.h>
