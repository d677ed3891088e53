#pragma once
// The companion's words on the island: Murray's remarks (the player keeps the hand) and the
// lines of the story (the interface waits for them), both in the heroine's bubble place.
class ELocation;

namespace location {

void islandRemark(ELocation& room, const char* szText, const char* szId = nullptr);
// A story line; bShowHud keeps the HUD up while it shows (the beach's lines do).
void islandLine(ELocation& room, const char* szText, bool bShowHud);

}  // namespace location
