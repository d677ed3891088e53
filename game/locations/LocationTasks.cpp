/*
 * Reads and writes story variables in the global bank.
 */
#include "game/locations/LocationTasks.h"

#include "game/player/EGlobalBank.h"
#include "game/scene/EDirectorItems.h"

namespace location {

// Example: an absent key reads the default 0, so isDone is false. A stored 1 makes it true.
bool isDone(const char* szKey) { return EGlobalBank::getIntValue(szKey, 0) == 1; }

bool isPending(const char* szKey) { return EGlobalBank::getIntValue(szKey, -1) == 0; }

// The task list is rebuilt right after the write, so it reflects the new value.
void setDone(EDirectorItems& items, const char* szKey) {
    EGlobalBank::setValue(szKey, "1");
    items.RefreshTaskList();
}

bool isObjectiveResolved(const char* szWorld, const char* szObjective) {
    return EGlobalBank::IsObjectiveResolved(szWorld, szObjective);
}

}  // namespace location
