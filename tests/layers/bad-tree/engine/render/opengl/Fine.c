// Allowed: OpenGL in its own back-end folder, and the platform below it.
#include <GL/gl.h>
#include "platform/p.h"
