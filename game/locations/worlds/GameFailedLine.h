#pragma once
// The heroine's line after a lost or left puzzle in the Inca world and the underworld.
namespace location {

void gameFailedLine();

}  // namespace location
