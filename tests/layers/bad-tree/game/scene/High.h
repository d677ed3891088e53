// Lower folders may be included.
#include "game/assets/Fine.h"
