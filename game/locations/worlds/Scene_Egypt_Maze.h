#pragma once
#include <memory>
#include <string>

#include "game/locations/ELocation.h"

class EFont;
class ESceneDirectorServices;

// "egypt_maze": the nine rooms of the maze, one scene file for all; the room number travels
// as the additional name. Each room hides a figurine of the boat; one way of doors leads
// through, every other door back to the entry.
class Scene_Egypt_Maze : public ELocation {
public:
    explicit Scene_Egypt_Maze(ESceneDirectorServices* lpSceneDirector);
    ~Scene_Egypt_Maze() override;

    void Init() override;
    void Draw() override;
    bool ObjectClicked(const std::string& szObjectName, float x, float y) override;
    void MiniGameDone(const std::string& szGameName, bool bIsResolved) override;

    // The room an additional name asks for: "" and anything that is no room from 1 to 9 give
    // room 1 (the latter with a log line).
    static int RoomOf(const std::string& szAdditionalName);
    // Where a door (1 to 3) of a room leads: a room of the maze ("egypt_maze" and its
    // number), the boat room, or the entry with "lost".
    static void DoorDestination(int nRoom, int nDoor, std::string& szScene, std::string& szAdditionalName);
    // "<text of EGYPT_MAZE_ROOM> <room>/9".
    static std::string RoomLabel(int nRoom);

    int _nRoom = 1;
    EFont* _lpRoomFont = nullptr;  // owned

private:
    void GoThroughDoor(EDirectorNavigation& director, int nDoor);
};
