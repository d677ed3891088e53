#pragma once
// The ending of a world must survive an interruption. Its decisive flag is written before the
// ending's steps are queued; Escape (which empties the sequencer) or a quit in between would
// leave the flag set with nothing left to play, and the world could never be left. So the
// scene where a world ends asks this on every entry what it owes the player.
#include <string>

class EDirectorItems;
class EDirectorNavigation;

namespace location {

enum class EndingEntry {
    kNone,    // the world is still being played
    kPlay,    // play the ending (arrived for it, or it was cut off before the way home)
    kGoHome,  // the world was resolved already: only the way home is left to queue
};

// The additional name with which a world's ending scene is entered for its ending.
inline constexpr const char* kEndingArrival = "completed";

// szWorld is a row of the way-home table ("japan", "middleage", "egypt"...). The scene's
// additional name "completed" always plays the ending (a resumed ending replays); a decisive
// flag without the world's resolved flag plays it too; a resolved world goes home.
EndingEntry endingEntry(const char* szWorld, const char* szDecisiveFlag, const std::string& szAdditionalName);

// endingEntry, with the way home queued at once for kGoHome. True when the scene must play
// its ending now.
bool enterEnding(EDirectorNavigation& navigation, EDirectorItems& items, const char* szWorld, const char* szDecisiveFlag, const std::string& szAdditionalName);

}  // namespace location
