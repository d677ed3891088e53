/*
 * Runs the shopkeeper's card game. The constructor preloads the symbol-match game, and a click on
 * the board zone opens it under the name "match". A lost game only gets the failure talk. A won
 * "match" marks the key task done and sends the player to "egypt_land" through its "completed"
 * entry.
 */
#include "game/locations/worlds/Scene_Egypt_Shop.h"

#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/locations/LocationTasks.h"
#include "game/locations/worlds/EgyptStory.h"
#include "game/sequencer/ESceneSequencer.h"

using namespace location;

Scene_Egypt_Shop::Scene_Egypt_Shop(ESceneDirectorServices* lpSceneDirector) : ELocation(lpSceneDirector) {
    egypt::preloadGame(egypt::kSymbolMatch);
}

bool Scene_Egypt_Shop::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName != "gameboard_zone") return false;
    egypt::openGameNow(*this, egypt::kSymbolMatch, "match");
    return true;
}

void Scene_Egypt_Shop::MiniGameDone(const std::string& szGameName, bool bIsResolved) {
    if (!bIsResolved) {
        egypt::failedGameTalk(*this);
        return;
    }
    // The name is checked after the failure branch, so any lost game, whatever its name, still
    // gets the failure talk.
    if (szGameName != "match") return;
    playNow("success");
    setDone("task_egypt_getkey");
    sequencer()->GotoScene(nullptr, "egypt_land", "completed", false);
}
