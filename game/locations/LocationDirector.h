#pragma once
// What a location reaches of the director: the director itself, its sequencer and its
// panels, and the music switches the places share. Without a director (a bare test) the
// director and the sequencer are the ones that do nothing, so a place needs no checks; the
// panels are null then.
class EDiary;
class EInventory;
class ESceneDirectorServices;
class ESceneSequencer;

namespace location {

// Never null.
ESceneDirectorServices* director();
ESceneSequencer* sequencer();
// Null without a director.
EInventory* inventory();
EDiary* diary();

// The sequencer's three story modes, queued as steps: narration (the player watches and
// reads), cut-scene, and the interface lock.
void narration(bool bOn);
void cutScene(bool bOn);
void interfaceLock(bool bOn);

// Stops the music at once and forgets what was pending (arrival scenes, cut-scenes).
void stopMusic();
// Starts "music_house" when another music (or none) plays.
void houseMusic();
// The inventory holds that item.
bool hasItem(const char* szItem);
// Takes the item out of the inventory (the held item is released first when it is that one).
void dropItem(const char* szItem);
// Builds the puzzle of that game-factory entry and hosts it under the result name in
// "minijeu"; nothing when the factory builds none (another puzzle is still alive).
void openMiniGame(int nFactoryEntry, const char* szGameName);

}  // namespace location
