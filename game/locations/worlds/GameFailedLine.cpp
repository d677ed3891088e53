#include "game/locations/worlds/GameFailedLine.h"

#include "game/locations/LocationSpeech.h"

namespace location {

void gameFailedLine() { heroineSays(nullptr, "MIDDLEAGE_MONK_GATHERFAILED", true); }

}  // namespace location
