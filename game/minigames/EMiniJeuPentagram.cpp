/*
 * Runs a number riddle: a riddle picture is shown with a question and two digits, tens and units,
 * and the player submits the value. A right value fades in the final picture and its glow over the
 * riddle. The first hint lets the player reveal a hint picture by pressing on it; the second swaps
 * the riddle picture and sets the answer to 10.
 */
#include "game/minigames/EMiniJeuPentagram.h"

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuKit.h"
#include "game/assets/EFont.h"
#include "game/assets/EPointer.h"

using namespace EMiniJeuKit;

namespace {

// Builds a hidden four-state part at the pentagram position; both the final picture and the hint
// picture use it.
std::unique_ptr<EMiniJeuPart> pentagramPart(const char* szName) {
    auto lpPart = std::make_unique<EMiniJeuPart>(EMiniJeuBase::GetPicture(szName, "png"), 4, 0, 0, 0, 1, 0, 0);
    lpPart->Hide();
    lpPart->_fX = EMiniJeuPentagram::kPentagramX, lpPart->_fY = EMiniJeuPentagram::kPentagramY;
    return lpPart;
}

}  // namespace

EMiniJeuPentagram::EMiniJeuPentagram(EMiniJeuHooks hooks) : EMiniJeuBase(std::move(hooks)) {
    LoadTexts("PENTAGRAM");
    SetMode(MINIJEU_MODE_SUBMIT);
    _lpBackground = GetPicture("mg_pentagram_bg.jpg", "jpg");
    SetGameNumber(23, 1);
    _lpFinalPart = pentagramPart("mg_pentagram_final");
    _lpHintPart = pentagramPart("mg_pentagram_2");
    _lpGlowPicture = GetPicture("mg_pentagram_final2", "png");
    // Centres the glow on the final picture: a glow 40 pixels wider sits 20 pixels left of
    // kPentagramX.
    _fGlowX = kPentagramX - (_lpGlowPicture->getWidth() - _lpFinalPart->_fWidth) / 2;
    _fGlowY = kPentagramY - (_lpGlowPicture->getHeight() - _lpFinalPart->_fHeight) / 2;
    _lpRiddlePicture = GetPicture("mg_pentagram_1", "png");
    _szQuery = GetText("PENTAGRAM_QUERY", 259);
    _lpQueryFont = GetFont("tahoma.ttf", 40, 1, 1, 1, 1);
    std::unique_ptr<EFont> lpCounter = GetFont("tahomacounter40-0", -1, 1, 1, 1, 1);
    _lpTensDigit = std::make_unique<EMiniJeuDigit>(lpCounter.get(), 0.7f, 32);
    _lpUnitsDigit = std::make_unique<EMiniJeuDigit>(lpCounter.get(), 0.7f, 32);
    lpCounter.reset();
    layout();
    // "Well done!" on the riddle's plate, between its top point and the word written across it.
    SetEndTitleArea({400, 178, 620, 240});
    Reset();
}

EMiniJeuPentagram::~EMiniJeuPentagram() = default;

void EMiniJeuPentagram::Preload() {
    PreloadCommon();
    PreloadPicture("mg_pentagram_bg.jpg", "jpg");
    for (const char* szName :
         {"mg_pentagram_final", "mg_pentagram_2", "mg_pentagram_final2", "mg_pentagram_1", "mg_pentagram_3"})
        PreloadPicture(szName, "png");
}

// Lays out the question and both digits as one centred line: the text, a 25-pixel gap and two
// digit widths. For example, a play area of 1000, text of 400 and digits of 50 give a _fQueryX of
// 237.5. The units digit sits 3 pixels right of the tens digit.
void EMiniJeuPentagram::layout() {
    float w = _lpTensDigit->GetWidth();
    float t = _lpQueryFont ? _lpQueryFont->getTextWidth(_szQuery.c_str(), 0, 1, -1) : 0;
    float fQueryLine = _lpQueryFont ? float(_lpQueryFont->getLineHeight()) : 0;
    _fQueryX = (float(_nPlayAreaWidth) - (t + 25 + 2 * w)) * 0.5f;
    // The selector's scaled button height takes the 0.7 a second time here.
    float s = float(_lpTensDigit->_nLineHeight) + 2 * (float(_lpTensDigit->_nButtonHeight) * 0.7f + 5);
    _fQueryY = kPentagramY + _lpRiddlePicture->getHeight() + 10 + s - fQueryLine;
    _fDigitX = _fQueryX + t + 25, _fDigitY = _fQueryY;
    _lpTensDigit->SetPosition(int(_fDigitX), int(_fDigitY));
    _lpUnitsDigit->SetPosition(int(_fDigitX + w + 3), int(_fDigitY));
}

bool EMiniJeuPentagram::pointerOnHint() const {
    EPoint p(EPointer::getX(), EPointer::getY());
    EPoint tl(_lpHintPart->_fX, _lpHintPart->_fY);
    EPoint br(tl.x + _lpHintPart->_fWidth, tl.y + _lpHintPart->_fHeight);
    return tl <= p && br >= p;
}

void EMiniJeuPentagram::GameCheck() {
    // Acts only on a frame where button 0 changed state.
    if (EPointer::isDown(0) == EPointer::wasDown(0)) return;
    // Under the first hint, a left click on the hint picture fades it in over 500, and a release
    // fades it out over 1500.
    if (_nHintLevel == MINIJEU_HINT_FIRST) {
        if (EPointer::isLeftClicked() && pointerOnHint()) {
            _lpHintPart->FadeIn(500, true);
            EPointer::ConsumeClick();
        } else if (EPointer::isReleased(0)) {
            FadeOutScaled(*_lpHintPart, 1500);
            EPointer::ConsumeClick();
        }
    }
    _lpTensDigit->Check();
    _lpUnitsDigit->Check();
}

bool EMiniJeuPentagram::IsResolved() {
    // The final picture fades in only when the value is right.
    if (Value() != _nAnswer) return false;
    _lpFinalPart->FadeIn(1500, false);
    return true;
}

void EMiniJeuPentagram::Resolve() {
    // Splits the answer into digits: 10 gives tens 1 and units 0.
    _lpTensDigit->SetValue(_nAnswer / 10);
    _lpUnitsDigit->SetValue(_nAnswer % 10);
}

bool EMiniJeuPentagram::GameHint(int nLevel) {
    ShowHint(nLevel);
    // The first hint shows the hint picture at full and then fades it to 0 over 3000, so it stays
    // hidden until pressed into view. A later hint fades it out and switches to another riddle
    // picture whose answer is 10.
    if (nLevel == MINIJEU_HINT_FIRST) {
        _lpHintPart->Show();
        FadeTo(*_lpHintPart, 0, 3000);
    } else {
        FadeOutScaled(*_lpHintPart, 300);
        _lpRiddlePicture = GetPicture("mg_pentagram_3", "png");
        _nAnswer = 10;
    }
    Reset();
    return true;
}

void EMiniJeuPentagram::GameSkip() {
    // Skipping also fades out the hint picture.
    SkipToSolved();
    FadeOutScaled(*_lpHintPart, 300);
}

void EMiniJeuPentagram::GameDraw() {
    // The final part's alpha drives a crossfade: the riddle is drawn at 1-a and the glow at a. The
    // question, digits and hint appear only while a is 0, so they vanish as soon as the final fade
    // begins.
    float a = _lpFinalPart->_fAlpha;
    if (a != 1) DrawWhole(_lpRiddlePicture, kPentagramX, kPentagramY, 1 - a);
    if (a == 0) {
        if (_lpQueryFont) _lpQueryFont->drawText(_szQuery.c_str(), int(_fQueryX), int(_fQueryY), 0, -1);
        _lpTensDigit->Draw();
        _lpUnitsDigit->Draw();
        _lpHintPart->Draw();
    }
    _lpFinalPart->Draw();
    // The glow position is truncated to whole pixels.
    DrawWhole(_lpGlowPicture, float(int(_fGlowX)), float(int(_fGlowY)), a);
}
