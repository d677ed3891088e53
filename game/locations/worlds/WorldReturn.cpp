/*
 * The way home from each world. Each row holds the world's resolved flag, the house room to return
 * to, whether the music stops and the tunnel track. queueWorldReturn marks the world resolved
 * before it queues blank, the reverse tunnel and the room, so any later call to endingEntry sees
 * kGoHome.
 */
#include "game/locations/worlds/WorldReturn.h"

#include <cstring>

#include "game/locations/LocationTasks.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/EDirectorItems.h"
#include "game/scene/EDirectorNavigation.h"
#include "game/sequencer/ESceneSequencer.h"
#include "game/assets/ThreadLoader.h"

namespace location {

namespace {
const WorldReturn kReturns[] = {
    {"island", "task_island_universeresolved", "house_diningroom", true, "tunnel_r"},
    {"japan", "task_japan_universeresolved", "basement", true, "tunnel_r"},
    {"middleage", "task_middleage_universeresolved", "house_room2", false, "tunnel"},
    {"inca", "task_inca_universeresolved", "house_livingroom", false, "tunnel_r"},
    {"egypt", "task_egypt_universeresolved", "bathroom", true, "tunnel_r"},
};
}  // namespace

const WorldReturn* findWorldReturn(const char* szWorld) {
    // A null world name finds no row, and an unknown name gives null as well.
    if (!szWorld) return nullptr;
    for (const WorldReturn& row : kReturns)
        if (strcmp(row.szWorld, szWorld) == 0) return &row;
    return nullptr;
}

void queueWorldReturn(EDirectorNavigation& navigation, EDirectorItems& items, const char* szWorld) {
    const WorldReturn* lpRow = findWorldReturn(szWorld);
    if (!lpRow) return;
    // The flag is written first. If the queued steps are cut off, the ending scene still sends the
    // player home on its next entry.
    setDone(items, lpRow->szResolvedFlag);
    Loader::LoadScene(lpRow->szHouseRoom, false);
    if (lpRow->bStopMusic) navigation.SetMusic(0, false);
    ESceneSequencer* lpSequencer = navigation.getSequencer();
    lpSequencer->ShowImage(nullptr, "blank", true, true);
    lpSequencer->GotoVideo(nullptr, "videos/soul_tunnel_r.ogv", lpRow->szTunnelTrack);
    // The room is entered with the additional name "backfrombeyond".
    lpSequencer->GotoScene(nullptr, lpRow->szHouseRoom, "backfrombeyond", false);
}

}  // namespace location
