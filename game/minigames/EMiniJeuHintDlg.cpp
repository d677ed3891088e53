#include "game/minigames/EMiniJeuHintDlg.h"

#include <cstring>

#include "engine/app/KGame.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/player/EFont.h"
#include "game/scene/EFontBank.h"
#include "game/scene/EImageBank.h"
#include "game/scene/EPointer.h"
#include "game/scene/SceneObject.h"

EMiniJeuHintDlg::EMiniJeuHintDlg(EMiniJeuBase* lpGame) : _lpGame(lpGame) {
    if (EMiniJeuBase::_bSharedReady) {
        _lpPicture = EImageBank::getImage("dialogbox", "png", false, false, false, "pictures/");
        if (!_lpPicture) KPlatform::writeLog("EMiniJeuHintDlg: missing picture dialogbox.png");
        K_ASSERT(_lpPicture != nullptr);
        _lpHalo = EImageBank::getImage("dialogbox_halo", "png", false, false, false, "pictures/");
        _lpQueryFont.reset(EFontBank::getBitmapFont("jancient22", 0));
        _lpCounterFont.reset(EFontBank::getFont("tahoma.ttf", 14));
        _lpButtonFont.reset(EFontBank::getFont("NITECLUB.TTF", 35));
    }
    _fade.start(0, 0, 0, 0, 0);
    _fade.move(0);
    _szQuery = text("MINIGAME_SKIP_MORE_HELP_QUERY");
    layout();
}

EMiniJeuHintDlg::~EMiniJeuHintDlg() = default;

std::string EMiniJeuHintDlg::text(const char* szId) {
    const char* szText = g_lpGame ? g_lpGame->getString(szId) : nullptr;
    return szText ? szText : "";
}

std::string EMiniJeuHintDlg::FillNumber(const char* szText, int nNumber) {
    std::string s = szText ? szText : "";
    // The first "%d" (or "%i") takes the number; "%%" stays a percent sign.
    std::string out;
    bool bDone = false;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '%' && i + 1 < s.size()) {
            char c = s[i + 1];
            if (c == '%') {
                out += '%', i++;
                continue;
            }
            if (!bDone && (c == 'd' || c == 'i')) {
                out += std::to_string(nNumber), i++, bDone = true;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

void EMiniJeuHintDlg::layout() {
    // A 571 by 300 dialog centred on the screen: question on top, then the row of buttons,
    // then the no-thanks line.
    _dialog = {512 - 285.5f, 384 - 150, 512 + 285.5f, 384 + 150};
    float left = _dialog.x1 + 26, right = _dialog.x2 - 26, half = (right - left) / 2;
    if (_bYesNo) {
        _hintButton = {};
        _skipButton = {left, 384 + 20, left + half, 384 + 70};
        _noButton = {left + half, 384 + 20, right, 384 + 70};
    } else {
        _hintButton = {left, 384 + 10, left + half, 384 + 45};
        _skipButton = {left + half, 384 + 10, right, 384 + 45};
        _noButton = {left, 384 + 80, right, 384 + 120};
    }
}

void EMiniJeuHintDlg::Show() {
    if (_bYesNoPending) {
        if (EMiniJeuBase::_bSharedReady) {
            KGraphic* lpYesNo = EImageBank::getImage("dialogboxYN", "png", false, false, false, "pictures/");
            if (lpYesNo) _lpPicture = lpYesNo;
        }
        _bYesNo = true;
        _bYesNoPending = false;
        layout();
    }
    _fade.start(_fBlend, 1, 0, 400, 0);
    EMiniJeuBase::_playSound("dialogshow");
    int nLevel = _lpGame->_nHintLevel;
    if (nLevel <= 1) {
        _szCounter = FillNumber(text("MINIGAME_HINT_NUMBER").c_str(), nLevel == 0 ? 2 : 1);
        _szQuery = text(*_lpGame->GetHintText() ? "MINIGAME_SKIP_MORE_HELP_QUERY_HINT" : "MINIGAME_SKIP_MORE_HELP_QUERY");
    } else {
        _szQuery = text("MINIGAME_SKIP_QUERY");
    }
}

void EMiniJeuHintDlg::Hide() { _fade.start(_fBlend, 0, 0, 400, 0); }

void EMiniJeuHintDlg::Check() {
    if (!(EPointer::_bButton[0] && !EPointer::_bOldButton[0])) return;
    float x = EPointer::getX(), y = EPointer::getY();
    if (_dialog.contains(x, y)) {
        EMiniJeuBase& g = *_lpGame;
        if (_skipButton.contains(x, y)) {
            EMiniJeuBase::_playSound("mg_select_deselect");
            if (g._nHintLevel < MINIJEU_HINT_SKIP && g._nState < MINIJEU_STATE_RESOLVED) {
                g._nHintLevel = MINIJEU_HINT_SKIP;
                g.GiveHint(MINIJEU_HINT_SKIP);
            }
            Hide();
        } else if (g._nHintLevel < 2 && !_bYesNo && _hintButton.contains(x, y)) {
            EMiniJeuBase::_playSound("mg_select_deselect");
            bool bFinished = g._nState >= MINIJEU_STATE_RESOLVED;
            if (g._nHintLevel == 0) {
                if (!bFinished) {
                    if (g._lpHintIcon1) g._lpHintIcon1->FadeIn(300, true);
                    g._nHintLevel = 1;
                    g.GiveHint(1);
                }
            } else {
                if (!bFinished) {
                    if (g._lpHintIcon2) g._lpHintIcon2->FadeIn(300, true);
                    g._nHintLevel = 2;
                    g.GiveHint(2);
                }
                _bYesNoPending = true;
            }
            Hide();
        } else if (_noButton.contains(x, y)) {
            EMiniJeuBase::_playSound("mg_select_deselect");
            Hide();
        }
    }
    EPointer::ConsumeClick();
}

void EMiniJeuHintDlg::Advance(double fMs) {
    if (_fade.isCompleted()) return;
    _fade.move(fMs);
    _fBlend = _fade.getValue();
}

void EMiniJeuHintDlg::Draw() {
    Advance(SceneFrameTime());
    if (_fBlend <= 0 || !_lpPicture) return;
    _lpPicture->setTint(1, 1, 1, _fBlend);
    _lpPicture->drawRegionBlended(0, 0, _lpPicture->getWidth(), _lpPicture->getHeight(), int16_t(_dialog.x1),
                                  int16_t(_dialog.y1), false, false);
    _lpPicture->setTint(1, 1, 1, 1);
    drawTexts();
}

// The question above the buttons; the button texts black with a faint white outline.
void EMiniJeuHintDlg::drawTexts() {
    auto centred = [](EFont* lpFont, const std::string& s, const Rect& r, float y) {
        if (lpFont && !s.empty() && r.x2 > r.x1) lpFont->drawTextBox(s.c_str(), int(r.x1), int(r.x2), int(y), 2, 0, -1);
    };
    if (_lpQueryFont) _lpQueryFont->setColor(1, 1, 1, _fBlend);
    const Rect query = {_dialog.x1 + 46, 0, _dialog.x2 - 56, 0};
    centred(_lpQueryFont.get(), _szQuery, query, _dialog.y1 + 40);
    if (!_bYesNo) {
        if (_lpHalo) {
            _lpHalo->setTint(1, 1, 1, _fBlend);
            for (const Rect* r : {&_hintButton, &_skipButton})
                _lpHalo->drawRegionStretched(0, 0, _lpHalo->getWidth(), _lpHalo->getHeight(), r->x1, r->y1, r->x2, r->y2,
                                             _fBlend, 0, false, false, 0, 0);
            _lpHalo->setTint(1, 1, 1, 1);
        }
        if (_lpCounterFont) _lpCounterFont->setColor(0, 0, 0, _fBlend);
        centred(_lpCounterFont.get(), _szCounter, _hintButton, _hintButton.y2 + 4);
    }
    if (!_lpButtonFont) return;
    const float fLine = float(_lpButtonFont->getLineHeight());
    auto button = [&](const char* szId, const Rect& r) {
        const float y = (r.y1 + r.y2 - fLine) / 2;
        _lpButtonFont->setColor(1, 1, 1, 0.125f * _fBlend);
        for (int d : {-2, 2}) {
            centred(_lpButtonFont.get(), text(szId), {r.x1 + d, 0, r.x2 + d, 0}, y);
            centred(_lpButtonFont.get(), text(szId), r, y + d);
        }
        _lpButtonFont->setColor(0, 0, 0, _fBlend);
        centred(_lpButtonFont.get(), text(szId), r, y);
    };
    if (!_bYesNo) button("MINIGAME_HINT_GET_HINT", _hintButton);
    button("MINIGAME_HINT_SKIP_NOW", _skipButton);
    button("MINIGAME_HINT_NO_THANKS", _noButton);
}
