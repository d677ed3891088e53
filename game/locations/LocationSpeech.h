#pragma once
// The strings and sounds of the story's lines (the lines themselves are queued by ELocation).

namespace location {

// The heroine's lines stand at (150, 620): that x marks them as hers for the talk step.
constexpr int kHeroineX = 150;
constexpr int kHeroineY = 620;

// The strings table's text of the id; an id the table lacks reads as itself, so a missing
// text shows its name rather than nothing.
const char* text(const char* szId);
// Plays a sound at once.
void playNow(const char* szSound);

}  // namespace location
