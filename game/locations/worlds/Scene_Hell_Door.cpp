#include "game/locations/worlds/Scene_Hell_Door.h"

#include "game/locations/LocationDirector.h"
#include "game/locations/worlds/GameFailedLine.h"
#include "game/minigames/EMiniJeuFactory.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESceneSequencer.h"
#include "game/scene/ThreadLoader.h"

using namespace location;

namespace {
constexpr int kMatchThree = 25;
}

Scene_Hell_Door::Scene_Hell_Door(ESceneDirectorServices* lpSceneDirector) : EScene(lpSceneDirector) {
    EMiniJeuFactory::Preload(kMatchThree);
}

bool Scene_Hell_Door::ObjectClicked(const std::string& szObjectName, float, float) {
    if (szObjectName != "hell_backtohouse_zone") return false;
    ESceneSequencer* lpSequencer = sequencer();
    if (EMiniJeuBase* lpGame = lpSequencer ? EMiniJeuFactory::Build(kMatchThree) : nullptr)
        lpSequencer->Minigame("geisha", lpGame);
    return true;
}

void Scene_Hell_Door::MiniGameDone(const std::string&, bool bIsResolved) {
    if (!bIsResolved) {
        gameFailedLine();
        return;
    }
    EGlobalBank::ResolveObjective("hell", "escape");
    Loader::LoadScene("house_attic", false);
    if (ESceneDirector* lpDirector = director()) lpDirector->SetMusic(0, false);
    ESceneSequencer* lpSequencer = sequencer();
    if (!lpSequencer) return;
    lpSequencer->ShowImage(nullptr, "blank", true, true);
    lpSequencer->GotoVideo(nullptr, "videos/dark_tunnel_r.ogv", "tunnel");
    lpSequencer->GotoScene(nullptr, "house_attic", "backfrombeyond", false);
}
