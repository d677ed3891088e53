#include "game/locations/LocationTasks.h"

#include "game/locations/LocationDirector.h"
#include "game/player/EGlobalBank.h"
#include "game/player/ENotebook.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/ESceneSequencer.h"

namespace location {

bool isDone(const char* szKey) { return EGlobalBank::getIntValue(szKey, 0) == 1; }

bool isPending(const char* szKey) { return EGlobalBank::getIntValue(szKey, -1) == 0; }

void setDone(const char* szKey) {
    EGlobalBank::setValue(szKey, "1");
    refreshTasks();
}

void refreshTasks() {
    director()->RefreshTaskList();
}

void queueObjective(const char* szWorld, const char* szObjective, const char* szQuestion) {
    sequencer()->Objective(nullptr, szWorld, szObjective);
    EGlobalBank::AddQuestion(szWorld, szObjective, szQuestion);
}

bool isObjectiveResolved(const char* szWorld, const char* szObjective) {
    return EGlobalBank::IsObjectiveResolved(szWorld, szObjective);
}

}  // namespace location
