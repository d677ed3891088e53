#pragma once
// Story variables as every location reads and writes them.
//
// A task variable is "0" while announced and pending and "1" once done. Reading "is it
// pending" with the ordinary default of 0 would make a task that was never announced look
// pending, so the two questions read different defaults: done (== 1) with 0, pending (== 0)
// with -1. Plain flags that a place writes itself ("hallswitchrepaired") are no tasks and
// are read with isDone.
class EDirectorItems;

namespace location {

// The variable reads 1.
bool isDone(const char* szKey);
// The variable exists and reads 0 (announced and still pending).
bool isPending(const char* szKey);
// Writes "1" and rebuilds the task list (every direct write of a task does both).
void setDone(EDirectorItems& items, const char* szKey);
bool isObjectiveResolved(const char* szWorld, const char* szObjective);

}  // namespace location
