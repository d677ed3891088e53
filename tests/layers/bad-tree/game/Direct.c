// The game reaching the platform directly, indented.
  # include "platform/z.h"
