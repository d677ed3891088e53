#include "game/locations/worlds/IslandTalk.h"

#include "game/locations/LocationSpeech.h"

namespace location {

void islandRemark(const char* szText, const char* szId) { heroineSays(szId, szText, true, "", false); }

void islandLine(const char* szText, bool bShowHud) { heroineSays(nullptr, szText, false, "", bShowHud); }

}  // namespace location
