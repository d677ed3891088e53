/*
 * Gives a place of the story its verbs. Each one either reaches a role of the director taken in
 * the constructor, or queues a step on the navigation's sequencer with its text passed through
 * location::text. The three role pointers are set once from the same director and never change, so
 * that director must stay alive while the place does.
 */
#include "game/locations/ELocation.h"

#include "engine/core/KPlatform.h"
#include "game/locations/LocationPanels.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EInventory.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/sequencer/ESceneSequencer.h"

namespace {
// These are music slot numbers handed to SetMusic: 0 for none, 3 for the house music.
constexpr int kMusicNone = 0;
constexpr int kMusicHouse = 3;

ESceneDirectorServices& directorOf(ESceneDirectorServices* lpSceneDirector) {
    // The assert runs in the first member initializer, before the pointer is dereferenced for
    // navigation and before it is used for the HUD and the items.
    K_ASSERT(lpSceneDirector != nullptr);
    return *lpSceneDirector;
}
}  // namespace

ELocation::ELocation(ESceneDirectorServices* lpSceneDirector)
    : EScene(lpSceneDirector),
      _lpNavigation(&directorOf(lpSceneDirector)),
      _lpHud(lpSceneDirector),
      _lpItems(lpSceneDirector) {}

ESceneSequencer* ELocation::sequencer() { return navigation().getSequencer(); }

EInventory* ELocation::inventory() { return items().getInventory(); }

EDiary* ELocation::diary() { return items().getDiary(); }

// The three modes differ only in the index given to NarrationMode (0 narration, 1 cut-scene, 2
// interface lock), and each step is queued with no id.
void ELocation::narration(bool bOn) { sequencer()->NarrationMode(nullptr, 0, bOn); }

void ELocation::cutScene(bool bOn) { sequencer()->NarrationMode(nullptr, 1, bOn); }

void ELocation::interfaceLock(bool bOn) { sequencer()->NarrationMode(nullptr, 2, bOn); }

void ELocation::stopMusic() { navigation().SetMusic(kMusicNone, true); }

void ELocation::houseMusic() { navigation().SetMusic(kMusicHouse, false); }

// The null test comes first, so a director without an inventory answers false.
bool ELocation::hasItem(const char* szItem) { return inventory() && inventory()->GetItem(szItem) != nullptr; }

void ELocation::dropItem(const char* szItem) {
    if (EInventory* lpInventory = inventory()) lpInventory->DropItem(szItem);
}

void ELocation::openMiniGame(int nFactoryEntry, const char* szGameName) {
    // When the factory builds nothing, the director is not asked to switch.
    if (EMiniJeuBase* lpGame = EMiniJeuFactory::Build(nFactoryEntry))
        navigation().GoToMiniGame(szGameName, lpGame, "minijeu");
}

void ELocation::heroineSays(const char* szId, const char* szText, bool bLetInput, const char* szVoice,
                            bool bShowHud) {
    // Every heroine line is anchored at location::kHeroineX and location::kHeroineY, and passes no
    // ghost stream.
    sequencer()->Talk(szId, location::kHeroineX, location::kHeroineY, location::text(szText), szVoice, bLetInput,
                      bShowHud, nullptr);
}

void ELocation::speakerSays(EScene& scene, const char* szObject, const char* szId, const char* szText,
                            const char* szVoice, bool bLetInput, KSound* lpGhostStream) {
    int x = 0, y = 0;
    // The object's position is read when the step is queued and places the bubble; the HUD stays
    // hidden for these speakers.
    scene.GetObjectPosition(szObject, x, y, true, false);
    sequencer()->Talk(szId, x, y, location::text(szText), szVoice, bLetInput, false, lpGhostStream);
}

void ELocation::speakerSaysAt(int x, int y, const char* szId, const char* szText, const char* szVoice,
                              bool bLetInput, KSound* lpGhostStream) {
    sequencer()->Talk(szId, x, y, location::text(szText), szVoice, bLetInput, false, lpGhostStream);
}

void ELocation::voiceOver(const char* szId, const char* szText, const char* szVoice) {
    sequencer()->VoiceOver(szId, location::text(szText), szVoice, 0);
}

void ELocation::queueSound(const char* szId, const char* szSound) { sequencer()->PlaySound(szId, szSound, false); }

void ELocation::setDone(const char* szKey) { location::setDone(items(), szKey); }

void ELocation::refreshTasks() { items().RefreshTaskList(); }

void ELocation::queueObjective(const char* szWorld, const char* szObjective, const char* szQuestion) {
    // The objective is queued as a step, but the question is added to the global bank at once,
    // before that step runs.
    sequencer()->Objective(nullptr, szWorld, szObjective);
    EGlobalBank::AddQuestion(szWorld, szObjective, szQuestion);
}

void ELocation::takeEnvelopePiece(EScene& scene, const char* szObject, const char* szTextId, bool bStopFlake) {
    // The glitter is stopped before the piece is picked up. The letter page with the logo picture
    // is added to the diary in the same call.
    if (bStopFlake) scene.StopEmitter("flake_envelope");
    scene.PickupItem(szObject, "ihm_envelope");
    location::DiaryPage("letterpaper.png").text(szTextId, 1).picture("logofraternity.png").add(diary());
}

void ELocation::tutorialBox(const char* szText, int x, int y, int nAngle, int nRadius) {
    // With the tutorial off, nothing is logged or queued.
    if (!location::tutorialOn()) return;
    KPlatform::writeLog("Tutobox(%s,%d,%d,%d,%d);", szText, x, y, nAngle, nRadius);
    sequencer()->Tutobox(nullptr, location::text(szText), x, y, nAngle, nRadius);
}
