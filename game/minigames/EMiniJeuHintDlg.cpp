#include "game/minigames/EMiniJeuHintDlg.h"

#include <algorithm>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/minigames/EMiniJeuBase.h"
#include "game/minigames/EMiniJeuPart.h"
#include "game/assets/EFont.h"
#include "game/player/ETextBox.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EPointer.h"
#include "game/scene/SceneObject.h"

std::function<EFont*(const char*, int)> EMiniJeuHintDlg::_getFont = [](const char* szName, int nSize) -> EFont* {
    if (!EMiniJeuBase::SharedReady()) return nullptr;
    return nSize > 0 ? EFontBank::getFont(szName, nSize) : EFontBank::getBitmapFont(szName, 0);
};

namespace {

// The dialog's picture; a dialog without it is a programming error.
KGraphic* dialogPicture() {
    KGraphic* lpPicture = EMiniJeuBase::FindPicture("dialogbox.png", "png");
    if (!lpPicture) KPlatform::writeLog("EMiniJeuHintDlg: missing picture dialogbox.png");
    K_ASSERT(lpPicture != nullptr);
    return lpPicture;
}

}  // namespace

EMiniJeuHintDlg::EMiniJeuHintDlg(EMiniJeuBase* lpGame) : EImgBox(dialogPicture(), 2, 0, 0), _lpGame(lpGame) {
    _lpQueryFont.reset(_getFont("jancient22", 0));
    _lpCounterFont.reset(_getFont("tahoma.ttf", 14));
    // White: the line stands on the dialog's dark picture, not on a button.
    if (_lpCounterFont) _lpCounterFont->setColor(1, 1, 1, 1);
    _lpButtonFont.reset(_getFont("NITECLUB.TTF", 35));
    BuildTree();
    // Hidden until shown.
    _fade.start(0, 0, 0, 0, 0);
    _fade.move(0);
    SetBlend(0);
}

EMiniJeuHintDlg::~EMiniJeuHintDlg() = default;

std::string EMiniJeuHintDlg::text(const char* szId) {
    return lookUpString(szId, "");
}

// A button's text: black with a faint white outline, wrapped in the given width.
ETextBox* EMiniJeuHintDlg::MakeButtonText(const char* szId, float fWidth) {
    auto* lpText = new ETextBox(_lpButtonFont.get(), text(szId).c_str(), fWidth, -1);
    const float black[4] = {0, 0, 0, 1}, outline[4] = {1, 1, 1, 0.125f};
    std::copy(black, black + 4, lpText->_fTextColor);
    std::copy(outline, outline + 4, lpText->_fOutlineColor);
    lpText->_nOutlineThickness = 2;
    return lpText;
}

// A halo picture half as wide as the dialog's inside, holding a button's text in that width:
// at least 35 pixels high, and as high as its text and its picture, so that neither spills
// over the line below.
EImgBox* EMiniJeuHintDlg::MakeHaloButton(const char* szId) {
    auto* lpButton = new EImgBox(EMiniJeuBase::FindPicture("dialogbox_halo.png", "png"), 2, 0, 0);
    lpButton->SetSizeMode(EBOX_SIZE_OWN);
    const float fWidth = (_fWidth - _fMarginLeft - _fMarginRight) / 2;
    ETextBox* lpText = MakeButtonText(szId, fWidth);
    lpButton->SetSize(fWidth, std::max({35.0f, lpText->GetHeight(), lpButton->_fGraphicHeight}));
    lpButton->AddChild(lpText);
    return lpButton;
}

void EMiniJeuHintDlg::BuildTree() {
    SetMargins(26, 26, 16, 26);
    SetVAlign(EBOX_ALIGN_END);
    SetKeepCentred(true);
    SetCenter(512, 384);

    auto* lpQueryHolder = new EBox(0, 0, 0, 0, 0, 0, 0, 0);
    lpQueryHolder->SetSizeMode(EBOX_SIZE_STRETCH);
    _lpQueryText = new ETextBox(_lpQueryFont.get(), text("MINIGAME_SKIP_MORE_HELP_QUERY").c_str(), 519, -1);
    _lpQueryText->SetSizeMode(EBOX_SIZE_OWN);
    _lpQueryText->SetMargins(20, 30, 20, 30);
    lpQueryHolder->AddChild(_lpQueryText);
    AddChild(lpQueryHolder);

    _lpRow = new EBox(0, 0, 0, 0, 0, 0, 0, 0);
    _lpRow->SetDirection(EBOX_DIRECTION_HORIZONTAL);
    _lpRow->SetVAlign(EBOX_ALIGN_START);
    _lpRow->SetSizeMode(EBOX_SIZE_OWN);
    AddChild(_lpRow);
    _lpColumn = new EBox(0, 0, 0, 0, 0, 0, 0, 0);
    _lpHintButton = MakeHaloButton("MINIGAME_HINT_GET_HINT");
    _lpColumn->AddChild(_lpHintButton);
    _lpCounterText = new ETextBox(_lpCounterFont.get(), "", 200, -1);
    _lpColumn->AddChild(_lpCounterText);
    _lpRow->AddChild(_lpColumn);
    _lpSkipButton = MakeHaloButton("MINIGAME_HINT_SKIP_NOW");
    _lpRow->AddChild(_lpSkipButton);

    // Black text needs a light plate under it: the no-thanks button has its halo as well.
    _lpNoButton = MakeHaloButton("MINIGAME_HINT_NO_THANKS");
    AddChild(_lpNoButton);
}

// From the next opening after the second hint: the yes/no picture, and one row of the skip
// and no-thanks texts in place of the buttons.
void EMiniJeuHintDlg::TurnIntoYesNo() {
    if (KGraphic* lpYesNo = EMiniJeuBase::FindPicture("dialogboxYN", "png")) {
        _lpGraphic = lpYesNo;
        _fGraphicWidth = lpYesNo->getWidth();
        _fGraphicHeight = lpYesNo->getHeight();
        UpdateMinWidth();
        UpdateMinHeight();
    }
    delete _lpColumn;  // with the get-hint button and the hints-left line
    _lpColumn = nullptr;
    _lpHintButton = nullptr;
    _lpCounterText = nullptr;

    const float fHalf = (_fWidth - _fMarginLeft - _fMarginRight) / 2;
    EBox* lpHalo = _lpSkipButton;
    EBox* lpSkipText = lpHalo->_lpChildren.empty() ? nullptr : lpHalo->_lpChildren.front();
    if (lpSkipText) {
        lpHalo->RemoveChild(lpSkipText);
        lpSkipText->SetWidth(fHalf);
    }
    delete lpHalo;
    _lpSkipButton = lpSkipText;

    // The no-thanks text leaves its halo too, for the plate of the yes/no picture.
    EBox* lpNoHalo = _lpNoButton;
    RemoveChild(lpNoHalo);
    if (!lpNoHalo->_lpChildren.empty()) {
        _lpNoButton = lpNoHalo->_lpChildren.front();
        lpNoHalo->RemoveChild(_lpNoButton);
        delete lpNoHalo;
    }
    if (_lpSkipButton) _lpNoButton->SetWidth(_lpSkipButton->_fWidth);
    _lpRow->SetMargins(0, 0, 0, 0);
    _lpRow->UpdateSize();
    if (_lpSkipButton) _lpRow->AddChild(_lpSkipButton);
    _lpRow->AddChild(_lpNoButton);

    UpdateSize();
    _bYesNoPending = false;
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

void EMiniJeuHintDlg::SetTexts() {
    const int nLevel = _lpGame->GetHintLevel();
    if (nLevel <= 1) {
        if (_lpCounterText)
            _lpCounterText->SetText(FillNumber(text("MINIGAME_HINT_NUMBER").c_str(), nLevel == 0 ? 2 : 1).c_str());
        _lpQueryText->SetText(
            text(*_lpGame->GetHintText() ? "MINIGAME_SKIP_MORE_HELP_QUERY_HINT" : "MINIGAME_SKIP_MORE_HELP_QUERY")
                .c_str());
    } else {
        _lpQueryText->SetText(text("MINIGAME_SKIP_QUERY").c_str());
    }
    Resize(_lpQueryText);
    Resize(_lpCounterText);
}

// A text box that took a new text has sized only itself: the boxes above it, from the
// nearest up to the dialog, take the new size and place their children again.
void EMiniJeuHintDlg::Resize(EBox* lpChanged) {
    if (!lpChanged) return;
    for (EBox* lpBox = lpChanged->GetParent(); lpBox; lpBox = lpBox->GetParent()) lpBox->UpdateSize();
}

void EMiniJeuHintDlg::Show() {
    if (_bYesNoPending) TurnIntoYesNo();
    _fade.start(_fBlend, 1, 0, 400, 0);
    EMiniJeuBase::PlaySound("dialogshow");
    SetTexts();
}

void EMiniJeuHintDlg::Hide() { _fade.start(_fBlend, 0, 0, 400, 0); }

void EMiniJeuHintDlg::Check() {
    if (!EPointer::isLeftClicked()) return;
    if (IsMouseOver()) {
        EMiniJeuBase& g = *_lpGame;
        if (_lpSkipButton && _lpSkipButton->IsMouseOver()) {
            EMiniJeuBase::PlaySound("mg_select_deselect");
            if (g.GetHintLevel() < MINIJEU_HINT_SKIP && g.GetState() < MINIJEU_STATE_RESOLVED) {
                g.SetHintLevel(MINIJEU_HINT_SKIP);
                g.GiveHint(MINIJEU_HINT_SKIP);
            }
            Hide();
        } else if (g.GetHintLevel() < 2 && _lpHintButton && _lpHintButton->IsMouseOver()) {
            EMiniJeuBase::PlaySound("mg_select_deselect");
            const bool bFinished = g.GetState() >= MINIJEU_STATE_RESOLVED;
            if (g.GetHintLevel() == 0) {
                if (!bFinished) {
                    if (EMiniJeuPart* lpIcon = g.GetHintIcon(1)) lpIcon->FadeIn(300, true);
                    g.SetHintLevel(1);
                    g.GiveHint(1);
                }
                UpdateSize();
            } else {
                if (!bFinished) {
                    if (EMiniJeuPart* lpIcon = g.GetHintIcon(2)) lpIcon->FadeIn(300, true);
                    g.SetHintLevel(2);
                    g.GiveHint(2);
                }
                _bYesNoPending = true;
            }
            Hide();
        } else if (_lpNoButton->IsMouseOver()) {
            EMiniJeuBase::PlaySound("mg_select_deselect");
            Hide();
        }
    }
    EPointer::ConsumeClick();
}

void EMiniJeuHintDlg::Advance(double fMs) {
    if (_fade.isCompleted()) return;
    _fade.move(fMs);
    SetBlend(_fade.getValue());
}

void EMiniJeuHintDlg::Draw() {
    Advance(SceneFrameTime());
    if (_fBlend <= 0) return;
    EImgBox::Draw();
}

EMiniJeuHintDlg::Rect EMiniJeuHintDlg::RectOf(EBox* lpBox) {
    if (!lpBox) return {};
    return {lpBox->_fX, lpBox->_fY, lpBox->_fX + lpBox->GetWidth(), lpBox->_fY + lpBox->GetHeight()};
}

std::string EMiniJeuHintDlg::GetQueryText() const {
    return _lpQueryText && _lpQueryText->_szText ? _lpQueryText->_szText.get() : "";
}

std::string EMiniJeuHintDlg::GetCounterText() const {
    return _lpCounterText && _lpCounterText->_szText ? _lpCounterText->_szText.get() : "";
}
