#pragma once

class EMiniJeuBase;
class EScene;
class ESceneDirector;

// PLACEHOLDER for the mini-game framework, until it is built: the shared assets the game
// sets up at start and frees at shutdown, and the host scene the director opens over the
// scenes. No mini-game object can be made yet; the host is a plain scene that reports the
// result a test sets on it.
namespace MiniGamePlaceholder {

// EMiniJeuBase::InitShared, EMiniJeuBase::PreloadCommon, EMiniJeuBase::FreeShared.
inline void InitShared() {}
inline void PreloadCommon() {}
inline void FreeShared() {}

// SceneMiniJeu (director, game): the host scene, which owns the game.
EScene* CreateHost(ESceneDirector* lpDirector, EMiniJeuBase* lpMiniGame);
// The game's EMiniJeuBase::_bSkipBarOnly (the "poltergeist" host).
void SetSkipBarOnly(EScene* lpHost);
// The game's EMiniJeuBase::UpdateEndSequence: the game is over and the host may close.
bool UpdateEndSequence(EScene* lpHost);
// SceneMiniJeu::IsGameResolved.
bool IsGameResolved(EScene* lpHost);

}  // namespace MiniGamePlaceholder
