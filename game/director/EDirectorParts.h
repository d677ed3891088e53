#pragma once

// The parts of the player interface the director owns or hands around, by the names the
// director uses for them: the inventory bar and its items, the notebook (with the diary and
// the task list) and the house map.
class EInventory;
class EInventoryItem;
class ENotebook;
class EMap;

using EDirectorInventory = EInventory;
using EDirectorItem = EInventoryItem;
using EDirectorNotebook = ENotebook;
using EDirectorMap = EMap;
