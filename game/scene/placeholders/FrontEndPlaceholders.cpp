/*
 * Drives the splash, loading and menu placeholders. The first two time themselves with an eased
 * value moved by the frame time, and each leaves through the scene director with its exit zoom
 * off. The splash counts from the end of its fade-in, the loading screen from its construction.
 */
#include "game/scene/placeholders/FrontEndPlaceholders.h"

#include "engine/core/KEasedValue.h"
#include "engine/media/KSound.h"
#include "game/player/EPlayerList.h"
#include "game/scene/EMusicArranger.h"
#include "game/scene/EMusicBank.h"
#include "game/scene/EPointer.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/EWatchDog.h"
#include "game/scene/SceneObject.h"

namespace {
// When the splash shows its second, third and fourth picture, and when it leaves (ms).
constexpr float kSplashSteps[] = {0, 3000, 6000, 8000};
}

// ---- Splash ----------------------------------------------------------------------------------

SplashScreenPlaceholder::SplashScreenPlaceholder(ESceneDirectorServices* lpDirector)
    : ScenePlaceholder(lpDirector, "Scene_Title_Splashscreen", false), _lpTimer(std::make_unique<KEasedValue>()) {}

SplashScreenPlaceholder::~SplashScreenPlaceholder() = default;

void SplashScreenPlaceholder::Init() {
    _lpMusic = EMusicBank::getMusic("splashscreen");
    if (_lpMusic) _lpMusic->playStream(false);
    // Runs from 0 to 8000 over 8000 ms, so its value is the elapsed time in ms.
    _lpTimer->start(0, kSplashSteps[3], 0, kSplashSteps[3], K_EASE_LINEAR);
}

void SplashScreenPlaceholder::Check() {
    EScene::Check();
    if (EPointer::isLeftClicked()) Leave();
}

void SplashScreenPlaceholder::Draw() {
    EScene::Draw();
    if (_nFadeState == SCENEFADE_IN) return;
    _lpTimer->move(SceneFrameTime());
    // Picture i shows once the timer reaches kSplashSteps[i]: "splash2" at once, "splash3" at 3 s,
    // "splash4" at 6 s. The while loop catches up on every step passed during a long frame.
    static const char* const kPictures[] = {"splash2", "splash3", "splash4"};
    while (_nShown <= 3 && _lpTimer->getValue() >= kSplashSteps[_nShown - 1]) {
        SetVisible(kPictures[_nShown - 1], true, false);
        _nShown++;
    }
    if (_lpTimer->isCompleted()) Leave();
}

void SplashScreenPlaceholder::Leave() {
    // Guarded so a click and the timer's end do not both switch scene.
    if (_bLeaving || !SCENEDIRECTOR) return;
    _bLeaving = true;
    SCENEDIRECTOR->_bExitZoom = false;
    SCENEDIRECTOR->GoToScene("loading", "", false);
}

void SplashScreenPlaceholder::Close() {
    if (_lpMusic) _lpMusic->stopStream();
}

// ---- Loading ---------------------------------------------------------------------------------

LoadingScreenPlaceholder::LoadingScreenPlaceholder(ESceneDirectorServices* lpDirector)
    : ScenePlaceholder(lpDirector, "Scene_Loading", false), _lpTimer(std::make_unique<KEasedValue>()) {
    // Only completion is read; the eased value itself is unused.
    _lpTimer->start(0, 1, 0, 5000, K_EASE_LINEAR);
}

LoadingScreenPlaceholder::~LoadingScreenPlaceholder() = default;

void LoadingScreenPlaceholder::Init() {
    if (SCENEDIRECTOR) {
        SCENEDIRECTOR->_bExitZoom = false;
        SCENEDIRECTOR->SetMousePointer(ESceneDirector::POINTER_POINT);
    }
    StartAnimation("zezezumenu");
}

void LoadingScreenPlaceholder::Draw() {
    EScene::Draw();
    _lpTimer->move(SceneFrameTime());
    if (!_lpTimer->isCompleted() || _bLeaving || !SCENEDIRECTOR) return;
    if (g_nPlayerCount >= 1) {
        SCENEDIRECTOR->_bNeedFirstPlayer = false;
        _bLeaving = true;
        SCENEDIRECTOR->_bExitZoom = false;
        SCENEDIRECTOR->GoToScene("menu", "", false);
    } else {
        // Raised on every frame after completion until a player exists; the next frame after that
        // goes to the menu.
        SCENEDIRECTOR->_bNeedFirstPlayer = true;
    }
}

// ---- Menu ------------------------------------------------------------------------------------

void MenuPlaceholder::Init() {
    // Skipped when music 2 is already set, so the call is made only when the music changes.
    if (SCENEDIRECTOR && SCENEDIRECTOR->_nMusic != 2) SCENEDIRECTOR->SetMusic(2, false);
    EWatchDog::Start();
}
