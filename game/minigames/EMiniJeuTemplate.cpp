/*
 * Implements a minimal mini-game around one picture that can be picked up, carried and dropped. A
 * CarryRect keeps the picture's hit box and carried flag, and the ESmartImage draws the picture
 * and swings it. moveTo keeps the two in step. GameCheck switches the carried state on clicks,
 * GameLogic makes the carried picture follow the pointer, and GameReset puts it back in the
 * corner.
 */
#include "game/minigames/EMiniJeuTemplate.h"

#include "engine/core/KEaseCurve.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/assets/EImageBank.h"
#include "game/assets/EPointer.h"
#include "game/assets/ESmartImage.h"

EMiniJeuTemplate::EMiniJeuTemplate(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    SetMode(MINIJEU_MODE_SUBMIT);
    LoadTexts("TEMPLATEMG");
    _lpBackground = GetPicture("mg_poltergeist_bg.jpg", "jpg");
    _nBackgroundX = _nBackgroundY = 0;
    _lpCarriedPicture = GetPicture("EConnectBRT.png", "png");
    _lpCarryRect = std::make_unique<CarryRect>();
    // The hit box starts 30 pixels down, matching where the image is created. GameReset later
    // moves both to (0, 0).
    _lpCarryRect->x = 0, _lpCarryRect->y = 30;
    _lpCarryRect->width = int(_lpCarriedPicture->getWidth());
    _lpCarryRect->height = int(_lpCarriedPicture->getHeight());
    _lpCarriedImage = std::make_unique<ESmartImage>(_lpCarriedPicture, 0, 30, 1, true, true, 250);
    _lpCarriedImage->setAngle1(-20), _lpCarriedImage->setAngle2(20);
    _lpCarriedImage->setRotationTime(400);
    _lpCarriedImage->setRotationCurve(K_EASE_IN_OUT);
    _lpCarriedImage->setRotationLoop(true);
    // The swing is stopped at first, and GameCheck starts it when the picture is picked up.
    _lpCarriedImage->Rotate(false, 1);
    // The skeleton starts playing at once, without the reset sequence.
    _nState = MINIJEU_STATE_PLAYING;
}

EMiniJeuTemplate::~EMiniJeuTemplate() = default;

void EMiniJeuTemplate::Preload() {
    PreloadCommon();
    EImageBank::getImage("mg_poltergeist_bg.jpg", "jpg", true, true, false, "pictures/");
    EImageBank::getImage("EConnectBRT.png", "png", true, true, false, "pictures/");
}

void EMiniJeuTemplate::moveTo(float x, float y) {
    // Moves the hit box and the image together, so that clicks keep hitting where the picture is
    // drawn.
    _lpCarryRect->x = x, _lpCarryRect->y = y;
    _lpCarriedImage->setX(x), _lpCarriedImage->setY(y);
}

void EMiniJeuTemplate::GameCheck() {
    if (!EPointer::isLeftClicked()) return;
    CarryRect& r = *_lpCarryRect;
    // While the picture is carried, any click drops it and stops the swing, wherever the pointer
    // is.
    if (r.carried) {
        r.carried = false;
        _lpCarriedImage->Rotate(false, 1);
        EPointer::ConsumeLeftClick();
        return;
    }
    float px = EPointer::getX(), py = EPointer::getY();
    // Only a click inside the hit box, edges included, picks the picture up.
    if (px < r.x || px > r.x + float(r.width) || py < r.y || py > r.y + float(r.height)) return;
    r.carried = true;
    _lpCarriedImage->Rotate(true, 1);
    EPointer::ConsumeLeftClick();
}

void EMiniJeuTemplate::GameLogic() {
    const CarryRect& r = *_lpCarryRect;
    if (!r.carried) return;
    // Centres the picture on the pointer. The half sizes use integer division, so a width of 101
    // gives an offset of 50.
    moveTo(EPointer::getX() - float(r.width / 2), EPointer::getY() - float(r.height / 2));
}

void EMiniJeuTemplate::GameDraw() { _lpCarriedImage->Draw(); }

bool EMiniJeuTemplate::GameHint(int nLevel) {
    // A hint only resets the game, which puts the picture back at (0, 0).
    Reset();
    return true;
}

void EMiniJeuTemplate::GameReset() { moveTo(0, 0); }
