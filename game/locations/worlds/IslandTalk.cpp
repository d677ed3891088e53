#include "game/locations/worlds/IslandTalk.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"

namespace location {

// A remark passes its id, true for the third argument and false for the last; a story line passes
// no id, false, and the caller's HUD flag.
void islandRemark(ELocation& room, const char* szText, const char* szId) { room.heroineSays(szId, szText, true, "", false); }

void islandLine(ELocation& room, const char* szText, bool bShowHud) { room.heroineSays(nullptr, szText, false, "", bShowHud); }

}  // namespace location
