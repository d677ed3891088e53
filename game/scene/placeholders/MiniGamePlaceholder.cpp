/*
 * Thin accessors over the host scene. Each cast assumes lpHost came from CreateHost, and the
 * results are the flags a test sets.
 */
#include "game/scene/placeholders/MiniGamePlaceholder.h"

#include "game/scene/ESceneDirector.h"
#include "game/scene/placeholders/SceneMiniJeuPlaceholder.h"

namespace MiniGamePlaceholder {

EScene* CreateHost(ESceneDirector* lpDirector, EMiniJeuBase* lpMiniGame) {
    return new SceneMiniJeuPlaceholder(lpDirector, lpMiniGame);
}

void SetSkipBarOnly(EScene* lpHost) { static_cast<SceneMiniJeuPlaceholder*>(lpHost)->_bSkipBarOnly = true; }

// Over as soon as the game-over flag is set; no sequence runs.
bool UpdateEndSequence(EScene* lpHost) { return static_cast<SceneMiniJeuPlaceholder*>(lpHost)->_bGameOver; }

bool IsGameResolved(EScene* lpHost) { return static_cast<SceneMiniJeuPlaceholder*>(lpHost)->_bResolved; }

}  // namespace MiniGamePlaceholder
