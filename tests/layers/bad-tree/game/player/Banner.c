/*
 * Gives the page counter declared in the player header a body that returns its argument.
 */
#include "game/player/Banner.h"

int CountPages(int n) { return n; }
