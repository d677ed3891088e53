/*
 * Starts an item's flight through the director and finishes when nothing is travelling. The
 * destructor of a step that never started forces its Start and then ends the flight at once, so
 * the item lands anyway.
 */
#include "game/sequencer/ESequencePickupItem.h"

#include "engine/core/KPlatform.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/SceneObject.h"

ESequencePickupItem::ESequencePickupItem(ESceneDirectorServices* lpSceneDirector, const char* szItem, float x, float y,
                                         int nParts)
    : _nParts(nParts), _x(x), _y(y) {
    _lpSceneDirector = lpSceneDirector;
    CopySceneText(_szItem, szItem);
}

ESequencePickupItem::~ESequencePickupItem() {
    KPlatform::writeLog("ESequencePickupItem::~ESequencePickupItem for %s", _szItem);
    // _bOwnStarted is set only in this class's Start, so a step that already ran is not started a
    // second time here.
    if (_bOwnStarted) return;
    if (!_lpSceneDirector) {
        // Only at shutdown, once the director is gone: there is no inventory to land in.
        KPlatform::writeLog("ESequencePickupItem::~ESequencePickupItem no director for %s, WARNING", _szItem);
        return;
    }
    KPlatform::writeLog("ESequencePickupItem::~ESequencePickupItem force start for %s", _szItem);
    Start();
    _lpSceneDirector->EndTravellingItem();
}

void ESequencePickupItem::Start() {
    KPlatform::writeLog("ESequencePickupItem::Start for %s", _szItem);
    _bStarted = true;
    _bOwnStarted = true;
    ESceneDirectorServices* lpDirector = _lpSceneDirector;
    if (!lpDirector) return;
    // A flight still under way is ended before the new one is set, and the assert checks that the
    // director cleared it.
    if (lpDirector->isTravellingItem()) {
        KPlatform::writeLog("ESequencePickupItem::Start - _lpSceneDirector->isTravellingItem() returned true");
        lpDirector->EndTravellingItem();
        K_ASSERT(!lpDirector->isTravellingItem());
    }
    lpDirector->setTravellingItem(_szItem, _x, _y, _nParts, 1);
}

// Also true with no director, so such a step never holds up the queue.
bool ESequencePickupItem::isFinished() { return !_lpSceneDirector || !_lpSceneDirector->isTravellingItem(); }
