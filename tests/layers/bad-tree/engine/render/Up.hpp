// A render file including the application layer.
#include "engine/app/K.h"
