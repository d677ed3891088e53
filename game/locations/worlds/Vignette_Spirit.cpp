/*
 * A timed cut-scene. Init starts the poltergeist music, the cut-scene mode, a linear value from 0
 * to 1 over kDurationMs and the animation. Draw advances the value by the frame time, and Logic
 * leaves for the scene named by the additional name once the value completes. Check lets the fifth
 * function key (F1 + 4) leave for the menu at any time.
 */
#include "game/locations/worlds/Vignette_Spirit.h"

#include "engine/render/KInputState.h"
#include "game/assets/KeyPresses.h"
#include "game/locations/ELocation.h"
#include "game/locations/LocationSpeech.h"
#include "game/scene/ESceneDirectorServices.h"
#include "game/scene/SceneObject.h"

namespace {
constexpr int kMusicPoltergeist = 4;
constexpr double kDurationMs = 10000;
}  // namespace

void Vignette_Spirit::Init() {
    navigation().SetMusic(kMusicPoltergeist, false);  // nothing when it already plays
    navigation().BeginCutscene();
    _lpTimer = std::make_unique<KEasedValue>();
    _lpTimer->start(0, 1, 0, kDurationMs, K_EASE_LINEAR);
    StartAnimation("zezezuanim");
}

void Vignette_Spirit::Check() {
    EScene::Check();
    if (keypresses::isDown(K_VK_F1 + 4)) navigation().GoToScene("menu", "", true);
}

void Vignette_Spirit::Logic() {
    EScene::Logic();
    // The null check matters because the timer is reset on leaving, so the scene change happens
    // only once.
    if (!_lpTimer || !_lpTimer->isCompleted()) return;
    EDirectorNavigation* lpDirector = &navigation();
    // Only the flag: the next scene's set-up brings the HUD back.
    lpDirector->EndCutscene();
    _lpTimer.reset();
    location::playNow("poltergeistgone");
    // The additional name supplies the next scene.
    lpDirector->GoToScene(GetAdditionalName().c_str(), "", true);
}

void Vignette_Spirit::Draw() {
    EScene::Draw();
    if (_lpTimer) _lpTimer->move(SceneFrameTime());
}
