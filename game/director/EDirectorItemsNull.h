#pragma once
#include "game/scene/EDirectorItems.h"

// Items and panels of an empty game: nothing held or flying, no panels; every change is
// dropped. Test doubles derive from it and override what they watch.
class EDirectorItemsNull : public virtual EDirectorItems {
public:
    const char* getHandItemName() override { return nullptr; }
    void ReleaseHandItem() override {}
    void SayNoEffect() override {}
    const char* GetCompletedItemName(const char*) override { return ""; }
    bool isTravellingItem() override { return false; }
    bool setTravellingItem(const char*, float, float, int, int) override { return false; }
    void EndTravellingItem() override {}
    void PickupItem(const char*, float, float, int) override {}
    EInventory* getInventory() override { return nullptr; }
    EDiary* getDiary() override { return nullptr; }
    EMap* getMap() override { return nullptr; }
    void ReplaceItem(const char*, const char*) override {}
    void DropItem(const char*) override {}
    void SetItemPartsNeeded(const char*, int) override {}
    bool isObjectivesPageShown() override { return false; }
    void RefreshTaskList() override {}
    void SetUniverseVisited(const char*, bool) override {}
};
