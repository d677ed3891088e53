// A folder the layers do not rank.
#include "game/assets/Fine.h"
