/*
 * Shows the title card. The constructor starts a five-second eased timer, Init plays the arrival
 * sound, and each Draw advances the timer and draws two centred lines faded with the scene. When
 * the timer completes, Draw asks the director once for "house_out".
 */
#include "game/director/frontend/SceneTitle.h"

#include "engine/core/KEasedValue.h"
#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "game/player/DrawOutlinedText.h"
#include "game/assets/EFont.h"
#include "game/assets/EFontBank.h"
#include "game/director/ESceneDirector.h"
#include "game/assets/ESoundBank.h"
#include "game/director/frontend/FrontEndHelpers.h"

SceneTitle::SceneTitle(ESceneDirectorServices* lpSceneDirector)
    : EScene(lpSceneDirector), _lpTimer(std::make_unique<KEasedValue>()) {
    KPlatform::writeLog("EFontBank: getFont('%s',%d)", "jancient22", -99);
    _lpFont = EFontBank::getBitmapFont("jancient22", -99);
    _lpTimer->start(0, 1, 0, 5000, K_EASE_OUT);
}

SceneTitle::~SceneTitle() { delete _lpFont; }

void SceneTitle::Init() {
    KSound* lpSound = ESoundBank::getSound("car_instop", false, false, false);
    if (lpSound) lpSound->playSample();
}

void SceneTitle::Draw() {
    _lpTimer->move(frontend::FrameTime());
    EScene::Draw();
    // _bLeaving keeps this to a single request, since Draw keeps running until the director
    // switches scenes.
    if (_lpTimer->isCompleted() && !_bLeaving && SCENEDIRECTOR) {
        _bLeaving = true;
        SCENEDIRECTOR->GoToScene("house_out", "", false);
    }
    const float fBlend = GetFadeBlend();
    // Both lines are centred on x 512 across the 1024 width, 27 pixels apart, with the scene's
    // fade blend.
    DrawOutlinedText(_lpFont, frontend::Text("TITLE_TEXT1"), 512, 300, 1024, true, fBlend);
    DrawOutlinedText(_lpFont, frontend::Text("TITLE_TEXT2"), 512, 327, 1024, true, fBlend);
}
