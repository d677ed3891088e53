/*
 * Decides what a world's ending scene owes the player on entry, and acts on the way-home case.
 */
#include "game/locations/worlds/WorldEnding.h"

#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/WorldReturn.h"

namespace location {

EndingEntry endingEntry(const char* szWorld, const char* szDecisiveFlag, const std::string& szAdditionalName) {
    const WorldReturn* lpReturn = findWorldReturn(szWorld);
    if (!lpReturn) return EndingEntry::kNone;
    // The arrival check comes before the resolved check, so a scene entered with "completed"
    // replays its ending even after the world has been resolved.
    if (szAdditionalName == kEndingArrival) return EndingEntry::kPlay;
    if (isDone(lpReturn->szResolvedFlag)) return EndingEntry::kGoHome;
    // A null decisive flag means only the two checks above can start the ending.
    if (szDecisiveFlag && isDone(szDecisiveFlag)) return EndingEntry::kPlay;
    return EndingEntry::kNone;
}

bool enterEnding(EDirectorNavigation& navigation, EDirectorItems& items, const char* szWorld, const char* szDecisiveFlag, const std::string& szAdditionalName) {
    switch (endingEntry(szWorld, szDecisiveFlag, szAdditionalName)) {
    case EndingEntry::kPlay:
        return true;
    case EndingEntry::kGoHome:
        // Returns false, because the scene plays nothing itself once the way home is queued.
        queueWorldReturn(navigation, items, szWorld);
        return false;
    case EndingEntry::kNone:
        break;
    }
    return false;
}

}  // namespace location
