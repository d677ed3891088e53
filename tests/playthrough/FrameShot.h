#pragma once
// Pictures of what the player sees during a play-through, for a person to look at: written
// only when PLAYTHROUGH_FRAMES names a folder, as "<folder>/<name>.png".
#include <string>

#include "tests/support/StoryDriver.h"

namespace playthrough {

void saveFrame(storytest::Story& story, const std::string& name);

}  // namespace playthrough
