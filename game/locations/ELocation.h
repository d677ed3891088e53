#pragma once
// A place of the story: a scene of the location table, scripted through the director it was
// built with. Its verbs reach the director's roles (navigation and modes, the HUD, the items
// and panels) and queue steps on the director's sequencer; the helpers that need no
// director (story variables, strings, sounds played at once) stay free in game/locations.
#include "game/scene/EScene.h"

class EDiary;
class EDirectorHud;
class EDirectorItems;
class EDirectorNavigation;
class EInventory;
class ESceneSequencer;
class KSound;

class ELocation : public EScene {
public:
    // The director must exist: a place is only ever built by the director's factory.
    explicit ELocation(ESceneDirectorServices* lpSceneDirector);

    // ---- the director's roles and what they hold
    EDirectorNavigation& navigation() { return *_lpNavigation; }
    EDirectorHud& hud() { return *_lpHud; }
    EDirectorItems& items() { return *_lpItems; }
    // Never null.
    ESceneSequencer* sequencer();
    // Null when the director has none.
    EInventory* inventory();
    EDiary* diary();

    // ---- modes and music
    // The sequencer's three story modes, queued as steps: narration (the player watches and
    // reads), cut-scene, and the interface lock.
    void narration(bool bOn);
    void cutScene(bool bOn);
    void interfaceLock(bool bOn);
    // Stops the music at once and forgets what was pending (arrival scenes, cut-scenes).
    void stopMusic();
    // Starts "music_house" when another music (or none) plays.
    void houseMusic();

    // ---- items and games
    // The inventory holds that item.
    bool hasItem(const char* szItem);
    // Takes the item out of the inventory (the held item is released first when it is that one).
    void dropItem(const char* szItem);
    // Builds the puzzle of that game-factory entry and hosts it under the result name in
    // "minijeu"; nothing when the factory builds none (another puzzle is still alive).
    void openMiniGame(int nFactoryEntry, const char* szGameName);

    // ---- lines, queued on the sequencer (see LocationSpeech.h for the heroine's anchor)
    // A remark or a dialogue line of the heroine. A cut-scene line passes bLetInput false; a line
    // inside a ghost dialogue passes bShowHud true.
    void heroineSays(const char* szId, const char* szText, bool bLetInput, const char* szVoice = "",
                     bool bShowHud = false);
    // A line of another speaker, its bubble at the top centre of that object of the scene. A
    // ghost room passes its ghost stream, so the murmur follows the bubble.
    void speakerSays(EScene& scene, const char* szObject, const char* szId, const char* szText, const char* szVoice,
                     bool bLetInput, KSound* lpGhostStream = nullptr);
    // The same, its bubble at a fixed point of the screen (a ghost's farewell in the dark).
    void speakerSaysAt(int x, int y, const char* szId, const char* szText, const char* szVoice, bool bLetInput,
                       KSound* lpGhostStream = nullptr);
    // An off-screen remark (plain style).
    void voiceOver(const char* szId, const char* szText, const char* szVoice = "");
    // Queues a sound.
    void queueSound(const char* szId, const char* szSound);

    // ---- tasks, objectives, panels
    // Writes "1" and rebuilds the task list (every direct write of a task does both).
    void setDone(const char* szKey);
    // Rebuilds the task list, when the notebook exists.
    void refreshTasks();
    // Queues the objective (the step registers it with its banner) and opens its question.
    void queueObjective(const char* szWorld, const char* szObjective, const char* szQuestion);
    // One piece of the envelope taken from the place: it stops the piece's glitter (unless
    // bStopFlake is false), flies as "ihm_envelope" and writes the letter page with that text.
    void takeEnvelopePiece(EScene& scene, const char* szObject, const char* szTextId, bool bStopFlake = true);
    // Queues a tutorial box while the tutorial is on: text, the point the arrow shows, the
    // arrow's angle and the click radius (0: a click anywhere closes it).
    void tutorialBox(const char* szText, int x, int y, int nAngle, int nRadius);

private:
    EDirectorNavigation* _lpNavigation;
    EDirectorHud* _lpHud;
    EDirectorItems* _lpItems;
};
