#include "game/locations/worlds/GameFailedLine.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"

namespace location {

// The heroine says the shared failed-puzzle line with the same arguments as Egypt's
// failedGameTalk.
void gameFailedLine(ELocation& room) { room.heroineSays(nullptr, "MIDDLEAGE_MONK_GATHERFAILED", true); }

}  // namespace location
