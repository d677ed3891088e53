#pragma once
// Questions and changes on a place's own objects that the scene base does not offer.
class EScene;

namespace location {

// The image object of that name exists and is shown (a name the place does not have is
// never shown).
bool isShown(EScene& scene, const char* szObject);
// The object's use is over: its glitch flag is cleared and its sparkle, when it has one,
// stops. Init does it again on every entry from the variable that records the use.
void glitchOff(EScene& scene, const char* szObject);

}  // namespace location
