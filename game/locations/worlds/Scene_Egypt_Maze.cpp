#include "game/locations/worlds/Scene_Egypt_Maze.h"

#include <cstdio>

#include "engine/core/KPlatform.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/player/DrawOutlinedText.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/scene/ESceneDirectorServices.h"

using namespace location;

namespace {
constexpr int kRooms = 9;

// The figurine lying in each room (rooms 1 to 9).
constexpr const char* kFigurines[kRooms] = {"egypt_maze_fig02", "egypt_maze_fig01", "egypt_maze_fig05",
                                            "egypt_maze_fig03", "egypt_maze_fig04", "egypt_maze_fig06",
                                            "egypt_maze_fig07", "egypt_maze_fig08", "egypt_maze_fig09"};

// The right door of each room (rooms 1 to 9); the last one opens on the boat room.
constexpr int kRightDoor[kRooms] = {1, 2, 2, 1, 1, 3, 3, 1, 2};
}  // namespace

Scene_Egypt_Maze::Scene_Egypt_Maze(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {}

Scene_Egypt_Maze::~Scene_Egypt_Maze() { delete _lpRoomFont; }

int Scene_Egypt_Maze::RoomOf(const std::string& szAdditionalName) {
    if (szAdditionalName.empty()) return 1;
    // The value of the leading digits, held below overflow: any number past 9 is no room.
    int nRoom = 0;
    for (char c : szAdditionalName) {
        if (c < '0' || c > '9') break;
        if (nRoom <= kRooms) nRoom = nRoom * 10 + (c - '0');
    }
    if (nRoom >= 1 && nRoom <= kRooms) return nRoom;
    KPlatform::writeLog("Scene_Egypt_Maze: no room \"%.32s\", room 1 instead, WARNING", szAdditionalName.c_str());
    return 1;
}

void Scene_Egypt_Maze::DoorDestination(int nRoom, int nDoor, std::string& szScene, std::string& szAdditionalName) {
    const bool bRight = nRoom >= 1 && nRoom <= kRooms && kRightDoor[nRoom - 1] == nDoor;
    if (!bRight) {
        szScene = "egypt_mazeentry";
        szAdditionalName = "lost";
    } else if (nRoom == kRooms) {
        szScene = "egypt_boatroom";
        szAdditionalName = "from_maze";
    } else {
        szScene = "egypt_maze";
        szAdditionalName = std::to_string(nRoom + 1);
    }
}

std::string Scene_Egypt_Maze::RoomLabel(int nRoom) {
    // The table's text is data, never a format.
    char szLabel[256];
    snprintf(szLabel, sizeof szLabel, "%s %d/%d", text("EGYPT_MAZE_ROOM"), nRoom, kRooms);
    return szLabel;
}

void Scene_Egypt_Maze::Init() {
    _nRoom = RoomOf(GetAdditionalName());
    delete _lpRoomFont;
    _lpRoomFont = EFontBank::getFont("jancient.ttf", 50);
    // Another room of the maze is this same scene with another number: what the room before
    // showed goes first.
    for (int n = 1; n <= kRooms; n++) {
        if (n == _nRoom) continue;
        SetVisible(kFigurines[n - 1], false, true);
        if (n >= 2) SetVisible(egypt::numbered("bg", n), false, true);
    }
    if (_nRoom != kRooms) SetVisible("egypt_symbol_god07h", false, true);
    SetupItem(kFigurines[_nRoom - 1]);
    if (_nRoom == kRooms) SetupItem("egypt_symbol_god07h");
    if (_nRoom >= 2) SetVisible(egypt::numbered("bg", _nRoom), true);
}

void Scene_Egypt_Maze::Draw() {
    EScene::Draw();
    if (_lpRoomFont) DrawOutlinedText(_lpRoomFont, RoomLabel(_nRoom).c_str(), 512, 65, 1024, true, GetFadeBlend());
}

bool Scene_Egypt_Maze::ObjectClicked(const std::string& szObjectName, float, float) {
    const int nFigurine = egypt::numberOf(szObjectName, "egypt_maze_fig");
    if (nFigurine >= 1 && nFigurine <= kRooms)
        PickupItem(szObjectName, egypt::numbered("inv_egypt_fig", nFigurine));
    if (szObjectName == "egypt_symbol_god07h") PickupItem("egypt_symbol_god07h", "inv_egypt_god07");
    navigation().SetExitZoom(true);
    for (int nDoor = 1; nDoor <= 3; nDoor++)
        if (szObjectName == "egypt_maze_door" + std::to_string(nDoor)) GoThroughDoor(navigation(), nDoor);
    return false;
}

void Scene_Egypt_Maze::GoThroughDoor(EDirectorNavigation& director, int nDoor) {
    std::string szScene, szAdditionalName;
    DoorDestination(_nRoom, nDoor, szScene, szAdditionalName);
    director.GoToScene(szScene.c_str(), szAdditionalName.c_str(), true);
    // The director keeps a scene that is entered again under its own id and only gives it
    // the new number: the next room is built here, as a place does for its own arrival codes.
    if (szScene == GetName()) {
        PlayWalkSound();
        Init();
    }
}

void Scene_Egypt_Maze::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) egypt::failedGameTalk(*this);
}
