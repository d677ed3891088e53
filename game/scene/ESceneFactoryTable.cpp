/*
 * Maps each scene id to a class name and a maker. FindSceneFactoryEntry searches the table
 * linearly with an exact strcmp, so the first entry of an id wins. Built classes are made through
 * make<T>. Ids whose class is not built go through gameScene, which makes a ScenePlaceholder
 * carrying the entry's class name. Several ids share one class: the six vignette_hands ids all
 * make Vignette_Hands.
 */
#include "game/scene/ESceneFactoryTable.h"

#include <cstring>

#include "game/locations/house/SceneCloset.h"
#include "game/locations/house/SceneCorridor.h"
#include "game/locations/house/SceneFirstfloor.h"
#include "game/locations/house/SceneHall.h"
#include "game/locations/house/SceneHallDoor.h"
#include "game/locations/house/SceneKitchen.h"
#include "game/locations/house/SceneParvis.h"
#include "game/locations/house/SceneRoom1.h"
#include "game/locations/house/SceneStairsDown.h"
#include "game/locations/house/Scene_House_Hall.h"
#include "game/locations/house/Scene_House_Out.h"
#include "game/locations/house/Scene_House_Out_Car.h"
#include "game/locations/worlds/SceneFondMarin.h"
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
#include "game/locations/worlds/Vignette_Island_Safe.h"
#include "game/locations/worlds/Vignette_Spirit.h"
#include "game/minigames/SceneMinigames.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/Scene_Video_Player.h"
#include "game/scene/debug/SceneTest.h"
#include "game/scene/debug/Scene_Debug_Pell.h"
#include "game/scene/debug/Scene_Debug_Preload.h"
#include "game/scene/frontend/SceneMenu.h"
#include "game/scene/frontend/SceneTitle.h"
#include "game/scene/frontend/Scene_Loading.h"
#include "game/scene/frontend/Scene_Mode.h"
#include "game/scene/frontend/Scene_Title_Splashscreen.h"
#include "game/scene/frontend/Vignette_Cinematic.h"
#include "game/scene/placeholders/ScenePlaceholder.h"

namespace {

// The game scenes whose classes are not built yet stand as placeholders.
EScene* gameScene(ESceneDirector* lpDirector, const ESceneFactoryEntry& entry) {
    // The placeholder receives the entry's class name; the flag true is passed as it stands.
    return new ScenePlaceholder(lpDirector, entry.szClass, true);
}
// The classes that are built.
template <class T>
EScene* make(ESceneDirector* lpDirector, const ESceneFactoryEntry&) {
    // The entry is unused, so T is built from the director alone. Ids that share a class, like the
    // six vignette_hands ones, make objects that are built the same way.
    return new T(lpDirector);
}

// The table has 86 entries. Order matters to callers that walk GetSceneFactoryTable, and to any
// duplicate id, since the search stops at the first match. An entry with gameScene as its maker
// still needs a class name, because the placeholder carries it. Moving an id from gameScene to
// make<T> also needs T's header included above.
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
    {"keyhole", "Scene_House_Keyhole", &gameScene},
    {"stairsdown", "SceneStairsDown", &make<SceneStairsDown>},
    {"house_livingroom", "SceneLivingRoom", &gameScene},
    {"house_livingroom_table", "Scene_House_Livingroom_Table", &gameScene},
    {"house_livingroom_box", "Scene_House_Livingroom_Box", &gameScene},
    {"house_livingroom_piano", "Scene_House_Piano", &gameScene},
    {"house_incabook", "Scene_House_IncaBook", &gameScene},
    {"house_diningroom", "SceneDiningRoom", &gameScene},
    {"closet", "SceneCloset", &make<SceneCloset>},
    {"kitchen", "SceneKitchen", &make<SceneKitchen>},
    {"basement", "SceneBasement", &gameScene},
    {"basement_grid", "Scene_House_Basement_Grid", &gameScene},
    {"firstfloor", "SceneFirstfloor", &make<SceneFirstfloor>},
    {"room1", "SceneRoom1", &make<SceneRoom1>},
    {"house_room2", "SceneRoom2", &gameScene},
    {"house_room2_bedside", "Scene_House_Room2_Bedside", &gameScene},
    {"house_room2_mirror", "Scene_House_Room2_Mirror", &gameScene},
    {"bathroom", "SceneBathroom", &gameScene},
    {"bathroom_tub", "Scene_House_Bathroom_Tub", &gameScene},
    {"bathroom_cabinet", "Scene_House_Bathroom_Cabinet", &gameScene},
    {"house_atticdoor", "SceneAtticDoor", &gameScene},
    {"house_attic", "SceneAttic", &gameScene},
    {"house_attic_pentacle", "Scene_House_Attic_Pentacle", &gameScene},
    {"island_beach", "Scene_Island_Beach", &make<Scene_Island_Beach>},
    {"island_falaise", "Scene_Island_Falaise", &make<Scene_Island_Falaise>},
    {"island_cave", "Scene_Island_Cave", &make<Scene_Island_Cave>},
    {"island_creek", "Scene_Island_Creek", &make<Scene_Island_Creek>},
    {"vignette_island_safe", "Vignette_Island_Safe", &make<Vignette_Island_Safe>},
    {"japan_mainscreen", "Scene_Japan_Mainscreen", &make<Scene_Japan_Mainscreen>},
    {"japan_garden", "Scene_Japan_Garden", &make<Scene_Japan_Garden>},
    {"japan_bedroom", "Scene_Japan_Bedroom", &make<Scene_Japan_Bedroom>},
    {"inca_mainscreen", "Scene_Inca_Mainscreen", &gameScene},
    {"inca_passage", "Scene_Inca_Passage", &gameScene},
    {"inca_stairs", "Scene_Inca_Stairs", &gameScene},
    {"inca_final", "Scene_Inca_Final", &gameScene},
    {"inca_autel", "Scene_Inca_Autel", &gameScene},
    {"vignette_inca_statuette", "Vignette_Inca_Statuette", &gameScene},
    {"middleage_mainscreen", "Scene_Middleage_Mainscreen", &make<Scene_Middleage_Mainscreen>},
    {"middleage_cloister", "Scene_Middleage_Cloister", &make<Scene_Middleage_Cloister>},
    {"middleage_stairs", "Scene_Middleage_Stairs", &make<Scene_Middleage_Stairs>},
    {"middleage_jail", "Scene_Middleage_Jail", &make<Scene_Middleage_Jail>},
    {"egypt_land", "Scene_Egypt_Land", &gameScene},
    {"egypt_shop", "Scene_Egypt_Shop", &gameScene},
    {"egypt_mazeentry", "Scene_Egypt_Mazeentry", &gameScene},
    {"egypt_keyroom", "Scene_Egypt_Keyroom", &gameScene},
    {"egypt_keyroom_zoom", "Scene_Egypt_Keyroom_Zoom", &gameScene},
    {"egypt_maze", "Scene_Egypt_Maze", &gameScene},
    {"egypt_boat", "Scene_Egypt_Boat", &gameScene},
    {"egypt_boatroom", "Scene_Egypt_Boatroom", &gameScene},
    {"egypt_tomb", "Scene_Egypt_Tomb", &gameScene},
    {"egypt_tomb_connect", "Scene_Egypt_Tomb_Connect", &gameScene},
    {"hell_mainscreen", "Scene_Hell_Mainscreen", &gameScene},
    {"hell_vale", "Scene_Hell_Vale", &gameScene},
    {"hell_styx", "Scene_Hell_Styx", &gameScene},
    {"hell_door", "Scene_Hell_Door", &gameScene},
    {"vignette_spirit", "Vignette_Spirit", &make<Vignette_Spirit>},
    {"vignette_diningroom_clock", "Vignette_Diningroom_Clock", &gameScene},
    {"vignette_diningroom_boat", "Vignette_Diningroom_Boat", &gameScene},
    {"vignette_diningroom_book", "Vignette_Diningroom_Book", &gameScene},
    {"vignette_diningroom_lib", "Vignette_Diningroom_Lib", &gameScene},
    {"vignette_diningroom_picture", "Vignette_Diningroom_Picture", &gameScene},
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

// A null id returns null without comparing. Matching is whole and case-sensitive, so "Menu" or
// "menu " finds nothing.
const ESceneFactoryEntry* FindSceneFactoryEntry(const char* szId) {
    if (!szId) return nullptr;
    for (const ESceneFactoryEntry& entry : kTable)
        if (strcmp(entry.szId, szId) == 0) return &entry;
    return nullptr;
}

// Returns the first entry. The table has no end marker, so walk it with GetSceneFactoryCount.
const ESceneFactoryEntry* GetSceneFactoryTable() { return kTable; }

// Counted with sizeof, so the count follows any edit to the table; it is 86 now.
int GetSceneFactoryCount() { return static_cast<int>(sizeof kTable / sizeof kTable[0]); }
