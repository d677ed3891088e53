#pragma once
// The heroine's line after a lost or left puzzle in the Inca world and the underworld.
class ELocation;

namespace location {

void gameFailedLine(ELocation& room);

}  // namespace location
