#pragma once

// The parts of the player interface the director owns or hands around, by the names the
// director uses for them. Until the inventory bar and items, the notebook (with the diary
// and the task list) and the house map are built, narrow placeholders stand for them; this
// is the one place where the real classes are swapped in.
class EInventoryPlaceholder;
class EInventoryItemPlaceholder;
class ENotebookPlaceholder;
class EMapPlaceholder;

using EDirectorInventory = EInventoryPlaceholder;
using EDirectorItem = EInventoryItemPlaceholder;
using EDirectorNotebook = ENotebookPlaceholder;
using EDirectorMap = EMapPlaceholder;
