/*
 * Maps each scene id string to a class name string and a creation function that builds that scene
 * for the director. The rows live in one fixed array with static storage and internal linkage, so
 * any row pointer the accessors hand out stays valid for the whole run. FindSceneFactoryEntry
 * scans the rows front to back and returns the matching row. Calling that row's function with the
 * director returns a new scene. Several ids may build the same class: the six Vignette_Hands rows
 * differ only in their id.
 */
#include "game/locations/ESceneFactoryTable.h"

#include <cstring>

#include "game/locations/house/SceneAttic.h"
#include "game/locations/house/SceneAtticDoor.h"
#include "game/locations/house/SceneBasement.h"
#include "game/locations/house/SceneBathroom.h"
#include "game/locations/house/SceneCloset.h"
#include "game/locations/house/SceneCorridor.h"
#include "game/locations/house/SceneDiningRoom.h"
#include "game/locations/house/SceneFirstfloor.h"
#include "game/locations/house/SceneHall.h"
#include "game/locations/house/SceneHallDoor.h"
#include "game/locations/house/SceneKitchen.h"
#include "game/locations/house/SceneLivingRoom.h"
#include "game/locations/house/SceneParvis.h"
#include "game/locations/house/SceneRoom1.h"
#include "game/locations/house/SceneRoom2.h"
#include "game/locations/house/SceneStairsDown.h"
#include "game/locations/house/Scene_House_Attic_Pentacle.h"
#include "game/locations/house/Scene_House_Basement_Grid.h"
#include "game/locations/house/Scene_House_Bathroom_Cabinet.h"
#include "game/locations/house/Scene_House_Bathroom_Tub.h"
#include "game/locations/house/Scene_House_Hall.h"
#include "game/locations/house/Scene_House_IncaBook.h"
#include "game/locations/house/Scene_House_Keyhole.h"
#include "game/locations/house/Scene_House_Livingroom_Box.h"
#include "game/locations/house/Scene_House_Livingroom_Table.h"
#include "game/locations/house/Scene_House_Out.h"
#include "game/locations/house/Scene_House_Out_Car.h"
#include "game/locations/house/Scene_House_Piano.h"
#include "game/locations/house/Scene_House_Room2_Bedside.h"
#include "game/locations/house/Scene_House_Room2_Mirror.h"
#include "game/locations/house/Vignette_Diningroom_Boat.h"
#include "game/locations/house/Vignette_Diningroom_Book.h"
#include "game/locations/house/Vignette_Diningroom_Clock.h"
#include "game/locations/house/Vignette_Diningroom_Lib.h"
#include "game/locations/house/Vignette_Diningroom_Picture.h"
#include "game/locations/worlds/SceneFondMarin.h"
#include "game/locations/worlds/Scene_Egypt_Boat.h"
#include "game/locations/worlds/Scene_Egypt_Boatroom.h"
#include "game/locations/worlds/Scene_Egypt_Keyroom.h"
#include "game/locations/worlds/Scene_Egypt_Keyroom_Zoom.h"
#include "game/locations/worlds/Scene_Egypt_Land.h"
#include "game/locations/worlds/Scene_Egypt_Maze.h"
#include "game/locations/worlds/Scene_Egypt_Mazeentry.h"
#include "game/locations/worlds/Scene_Egypt_Shop.h"
#include "game/locations/worlds/Scene_Egypt_Tomb.h"
#include "game/locations/worlds/Scene_Egypt_Tomb_Connect.h"
#include "game/locations/worlds/Scene_Hell_Door.h"
#include "game/locations/worlds/Scene_Hell_Mainscreen.h"
#include "game/locations/worlds/Scene_Hell_Styx.h"
#include "game/locations/worlds/Scene_Hell_Vale.h"
#include "game/locations/worlds/Scene_Inca_Autel.h"
#include "game/locations/worlds/Scene_Inca_Final.h"
#include "game/locations/worlds/Scene_Inca_Mainscreen.h"
#include "game/locations/worlds/Scene_Inca_Passage.h"
#include "game/locations/worlds/Scene_Inca_Stairs.h"
#include "game/locations/worlds/Scene_Island_Beach.h"
#include "game/locations/worlds/Scene_Island_Cave.h"
#include "game/locations/worlds/Scene_Island_Creek.h"
#include "game/locations/worlds/Scene_Island_Falaise.h"
#include "game/locations/worlds/Scene_Japan_Bedroom.h"
#include "game/locations/worlds/Scene_Japan_Garden.h"
#include "game/locations/worlds/Scene_Japan_Mainscreen.h"
#include "game/locations/worlds/Scene_Middleage_Cloister.h"
#include "game/locations/worlds/Scene_Middleage_Jail.h"
#include "game/locations/worlds/Scene_Middleage_Mainscreen.h"
#include "game/locations/worlds/Scene_Middleage_Stairs.h"
#include "game/locations/worlds/Vignette_Hands.h"
#include "game/locations/worlds/Vignette_Inca_Statuette.h"
#include "game/locations/worlds/Vignette_Island_Safe.h"
#include "game/locations/worlds/Vignette_Spirit.h"
#include "game/minigames/SceneMinigames.h"
#include "game/director/Scene_Video_Player.h"
#include "game/director/debug/SceneTest.h"
#include "game/director/debug/Scene_Debug_Pell.h"
#include "game/director/debug/Scene_Debug_Preload.h"
#include "game/director/frontend/SceneMenu.h"
#include "game/director/frontend/SceneTitle.h"
#include "game/director/frontend/Scene_Loading.h"
#include "game/director/frontend/Scene_Mode.h"
#include "game/director/frontend/Scene_Title_Splashscreen.h"
#include "game/director/frontend/Vignette_Cinematic.h"

namespace {

// Each id builds its class.
template <class T>
EScene* make(ESceneDirectorServices* lpDirector, const ESceneFactoryEntry&) {
    // One template serves every row: its signature matches the row's creation pointer, and each
    // &make<T> is a separate function for its class. The scene is allocated with new and returned,
    // and ownership passes to the caller. The table keeps no pointer to it.
    return new T(lpDirector);
}

// Each row is {id, class name, creation function}. Lookups compare only the id, and the function
// pointer alone decides what is built. Ids need not echo the class: "pirate" builds SceneTest and
// "island_dive" builds SceneFondMarin. Lookup stops at the first match, so a row repeating an
// earlier id would never be reached. A new id must therefore differ from every existing one.
const ESceneFactoryEntry kTable[] = {
    {"menu", "SceneMenu", &make<SceneMenu>},
    {"mode", "Scene_Mode", &make<Scene_Mode>},
    {"loading", "Scene_Loading", &make<Scene_Loading>},
    {"title", "SceneTitle", &make<SceneTitle>},
    {"video_player", "Scene_Video_Player", &make<Scene_Video_Player>},
    {"title_splashscreen", "Scene_Title_Splashscreen", &make<Scene_Title_Splashscreen>},
    {"pirate", "SceneTest", &make<SceneTest>},
    {"island_dive", "SceneFondMarin", &make<SceneFondMarin>},
    {"house_out", "Scene_House_Out", &make<Scene_House_Out>},
    {"house_out_car", "Scene_House_Out_Car", &make<Scene_House_Out_Car>},
    {"parvis", "SceneParvis", &make<SceneParvis>},
    {"hall", "SceneHall", &make<SceneHall>},
    {"house_hall", "Scene_House_Hall", &make<Scene_House_Hall>},
    {"halldoor", "SceneHallDoor", &make<SceneHallDoor>},
    {"corridor", "SceneCorridor", &make<SceneCorridor>},
    {"keyhole", "Scene_House_Keyhole", &make<Scene_House_Keyhole>},
    {"stairsdown", "SceneStairsDown", &make<SceneStairsDown>},
    {"house_livingroom", "SceneLivingRoom", &make<SceneLivingRoom>},
    {"house_livingroom_table", "Scene_House_Livingroom_Table", &make<Scene_House_Livingroom_Table>},
    {"house_livingroom_box", "Scene_House_Livingroom_Box", &make<Scene_House_Livingroom_Box>},
    {"house_livingroom_piano", "Scene_House_Piano", &make<Scene_House_Piano>},
    {"house_incabook", "Scene_House_IncaBook", &make<Scene_House_IncaBook>},
    {"house_diningroom", "SceneDiningRoom", &make<SceneDiningRoom>},
    {"closet", "SceneCloset", &make<SceneCloset>},
    {"kitchen", "SceneKitchen", &make<SceneKitchen>},
    {"basement", "SceneBasement", &make<SceneBasement>},
    {"basement_grid", "Scene_House_Basement_Grid", &make<Scene_House_Basement_Grid>},
    {"firstfloor", "SceneFirstfloor", &make<SceneFirstfloor>},
    {"room1", "SceneRoom1", &make<SceneRoom1>},
    {"house_room2", "SceneRoom2", &make<SceneRoom2>},
    {"house_room2_bedside", "Scene_House_Room2_Bedside", &make<Scene_House_Room2_Bedside>},
    {"house_room2_mirror", "Scene_House_Room2_Mirror", &make<Scene_House_Room2_Mirror>},
    {"bathroom", "SceneBathroom", &make<SceneBathroom>},
    {"bathroom_tub", "Scene_House_Bathroom_Tub", &make<Scene_House_Bathroom_Tub>},
    {"bathroom_cabinet", "Scene_House_Bathroom_Cabinet", &make<Scene_House_Bathroom_Cabinet>},
    {"house_atticdoor", "SceneAtticDoor", &make<SceneAtticDoor>},
    {"house_attic", "SceneAttic", &make<SceneAttic>},
    {"house_attic_pentacle", "Scene_House_Attic_Pentacle", &make<Scene_House_Attic_Pentacle>},
    {"island_beach", "Scene_Island_Beach", &make<Scene_Island_Beach>},
    {"island_falaise", "Scene_Island_Falaise", &make<Scene_Island_Falaise>},
    {"island_cave", "Scene_Island_Cave", &make<Scene_Island_Cave>},
    {"island_creek", "Scene_Island_Creek", &make<Scene_Island_Creek>},
    {"vignette_island_safe", "Vignette_Island_Safe", &make<Vignette_Island_Safe>},
    {"japan_mainscreen", "Scene_Japan_Mainscreen", &make<Scene_Japan_Mainscreen>},
    {"japan_garden", "Scene_Japan_Garden", &make<Scene_Japan_Garden>},
    {"japan_bedroom", "Scene_Japan_Bedroom", &make<Scene_Japan_Bedroom>},
    {"inca_mainscreen", "Scene_Inca_Mainscreen", &make<Scene_Inca_Mainscreen>},
    {"inca_passage", "Scene_Inca_Passage", &make<Scene_Inca_Passage>},
    {"inca_stairs", "Scene_Inca_Stairs", &make<Scene_Inca_Stairs>},
    {"inca_final", "Scene_Inca_Final", &make<Scene_Inca_Final>},
    {"inca_autel", "Scene_Inca_Autel", &make<Scene_Inca_Autel>},
    {"vignette_inca_statuette", "Vignette_Inca_Statuette", &make<Vignette_Inca_Statuette>},
    {"middleage_mainscreen", "Scene_Middleage_Mainscreen", &make<Scene_Middleage_Mainscreen>},
    {"middleage_cloister", "Scene_Middleage_Cloister", &make<Scene_Middleage_Cloister>},
    {"middleage_stairs", "Scene_Middleage_Stairs", &make<Scene_Middleage_Stairs>},
    {"middleage_jail", "Scene_Middleage_Jail", &make<Scene_Middleage_Jail>},
    {"egypt_land", "Scene_Egypt_Land", &make<Scene_Egypt_Land>},
    {"egypt_shop", "Scene_Egypt_Shop", &make<Scene_Egypt_Shop>},
    {"egypt_mazeentry", "Scene_Egypt_Mazeentry", &make<Scene_Egypt_Mazeentry>},
    {"egypt_keyroom", "Scene_Egypt_Keyroom", &make<Scene_Egypt_Keyroom>},
    {"egypt_keyroom_zoom", "Scene_Egypt_Keyroom_Zoom", &make<Scene_Egypt_Keyroom_Zoom>},
    {"egypt_maze", "Scene_Egypt_Maze", &make<Scene_Egypt_Maze>},
    {"egypt_boat", "Scene_Egypt_Boat", &make<Scene_Egypt_Boat>},
    {"egypt_boatroom", "Scene_Egypt_Boatroom", &make<Scene_Egypt_Boatroom>},
    {"egypt_tomb", "Scene_Egypt_Tomb", &make<Scene_Egypt_Tomb>},
    {"egypt_tomb_connect", "Scene_Egypt_Tomb_Connect", &make<Scene_Egypt_Tomb_Connect>},
    {"hell_mainscreen", "Scene_Hell_Mainscreen", &make<Scene_Hell_Mainscreen>},
    {"hell_vale", "Scene_Hell_Vale", &make<Scene_Hell_Vale>},
    {"hell_styx", "Scene_Hell_Styx", &make<Scene_Hell_Styx>},
    {"hell_door", "Scene_Hell_Door", &make<Scene_Hell_Door>},
    {"vignette_spirit", "Vignette_Spirit", &make<Vignette_Spirit>},
    {"vignette_diningroom_clock", "Vignette_Diningroom_Clock", &make<Vignette_Diningroom_Clock>},
    {"vignette_diningroom_boat", "Vignette_Diningroom_Boat", &make<Vignette_Diningroom_Boat>},
    {"vignette_diningroom_book", "Vignette_Diningroom_Book", &make<Vignette_Diningroom_Book>},
    {"vignette_diningroom_lib", "Vignette_Diningroom_Lib", &make<Vignette_Diningroom_Lib>},
    {"vignette_diningroom_picture", "Vignette_Diningroom_Picture", &make<Vignette_Diningroom_Picture>},
    {"vignette_cinematic", "Vignette_Cinematic", &make<Vignette_Cinematic>},
    {"vignette_hands", "Vignette_Hands", &make<Vignette_Hands>},
    {"vignette_hands_inca", "Vignette_Hands", &make<Vignette_Hands>},
    {"vignette_hands_japan", "Vignette_Hands", &make<Vignette_Hands>},
    {"vignette_hands_island", "Vignette_Hands", &make<Vignette_Hands>},
    {"vignette_hands_egypt", "Vignette_Hands", &make<Vignette_Hands>},
    {"vignette_hands_middleage", "Vignette_Hands", &make<Vignette_Hands>},
    {"minigames", "SceneMinigames", &make<SceneMinigames>},
    {"debug_pell", "Scene_Debug_Pell", &make<Scene_Debug_Pell>},
    {"debug_preload", "Scene_Debug_Preload", &make<Scene_Debug_Preload>},
};

}  // namespace

// Linear search with strcmp, so a miss costs one comparison per row (86) before returning null.
// Example: "hell_vale" stops at the 68th row and returns its address. "Hell_Vale" matches no row
// and yields null.
const ESceneFactoryEntry* FindSceneFactoryEntry(const char* szId) {
    // strcmp on a null pointer is undefined, so a null id is answered before the scan starts.
    if (!szId) return nullptr;
    // Iterating by reference makes &entry point into kTable itself rather than at a copy, so the
    // returned pointer outlives this call.
    for (const ESceneFactoryEntry& entry : kTable)
        if (strcmp(entry.szId, szId) == 0) return &entry;
    // Reached for any id no row carries, so callers must check for null before using the result.
    return nullptr;
}

// The array decays to a pointer to its first row. The table has no sentinel row, so any walk over
// it must be bounded by GetSceneFactoryCount.
const ESceneFactoryEntry* GetSceneFactoryTable() { return kTable; }

// Computed at compile time as the array's size divided by one row's size. Adding or removing a row
// updates the count with no other edit.
int GetSceneFactoryCount() { return static_cast<int>(sizeof kTable / sizeof kTable[0]); }
