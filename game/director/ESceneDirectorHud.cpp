/*
 * Builds the game's HUD widgets once under a single screen-sized root and lets the director show
 * them, hide them and poll their clicks by enum. Every button starts hidden. Three boxes share one
 * mechanism: opening sets the text, marks the box open, shows its buttons and fades it in. Closing
 * fades it from its current blend, and the box's own update hides its buttons once that fade has
 * reached zero. The fonts the widgets use are owned here through KeepFont and deleted with the
 * root.
 */
#include "game/director/ESceneDirectorHud.h"

#include <cmath>
#include <vector>

#include "engine/app/KGame.h"
#include "engine/app/KGameStrings.h"
#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "engine/ui/KUILayout.h"
#include "engine/ui/KUIText.h"
#include "game/assets/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/assets/EFontBank.h"
#include "game/assets/EImageBank.h"

namespace {

KGraphic* picture(const char* szName) { return EImageBank::getImage(szName, "png", false, false, false, "pictures/"); }

// A missing picture measures 0, so callers can size widgets without a null check.
float widthOf(KGraphic* lpPicture) { return lpPicture ? lpPicture->getWidth() : 0; }
float heightOf(KGraphic* lpPicture) { return lpPicture ? lpPicture->getHeight() : 0; }

const char* hudText(const char* szId) {
    return lookUpString(szId, szId);
}

// The root drops every widget message; the director reads buttons by polling isClicked instead.
void ignoreMessages(KUIMessage*) {}

// How far the envelope's count stands in from its picture's right and bottom edges.
constexpr float kEnvelopeCountInset = 7;

// A hidden button showing the picture region (x1, y1)-(x2, y2) in the states 0 to 3.
KUIButton* button(KUIElement* lpParent, KGraphic* lpPicture, float x, float y, float w, float h) {
    // Each state from 0 to 3 gets the picture's region from (0, 0) to (w, h), so a button looks
    // the same in every state until a caller overrides one, as CreateBar does for the arrows.
    KUIButton* lpButton = new KUIButton(lpParent);
    for (int nState = 0; nState <= 3; nState++) lpButton->setBackground(nState, lpPicture, 0, 0, w, h);
    lpButton->setPosition(x, y);
    lpButton->setSize(w, h);
    lpButton->setVisible(false);
    return lpButton;
}

void caption(KUIButton* lpButton, EFont* lpFont, float fHeight, const char* szText) {
    lpButton->setTextFont(lpFont, fHeight);
    lpButton->setText(szText);
}

// The outline is 2 wide and drawn in the given colour at alpha 0.125.
void outline(KUIButton* lpButton, float r, float g, float b) {
    lpButton->setTextOutlineSize(2);
    lpButton->setTextOutlineColor(r, g, b, 0.125f);
}

}  // namespace

// A message box: its buttons are shown while it is open and until its closing fade is over.
class ESceneDirectorHud::BoxImage : public KUIImage {
public:
    using KUIImage::KUIImage;

    // After the base update, a closed box with no animation left (_nAnimFlags is 0) and blend 0
    // hides its buttons. This lets the buttons last through the closing fade.
    void update() override {
        KUIImage::update();
        if (!_bOpen && _nAnimFlags == 0 && getBlend() <= 0) ShowButtons(false);
    }
    // Whether showing or hiding, each button's pending click is read and thrown away.
    void ShowButtons(bool bShow) {
        for (KUIButton* lpButton : _buttons) {
            lpButton->setVisible(bShow);
            lpButton->isClicked();  // a click kept from before is not this box's answer
        }
    }

    // isOpen, isOpenBoxAt and isAnyBoxOpen read this flag. It turns false as soon as CloseBox
    // runs, even while the fade still shows the box.
    bool _bOpen = false;
    std::vector<KUIButton*> _buttons;
};

// The root covers the 1024×768 screen under the UI root element. The bar is built before the
// boxes, and both take font slots through KeepFont.
ESceneDirectorHud::ESceneDirectorHud() {
    _lpRoot = new KUIElement(KUIElement::getRootElement());
    _lpRoot->setPosition(0, 0);
    _lpRoot->setSize(1024, 768);
    _lpRoot->setMessageCallback(&ignoreMessages);
    CreateBar();
    CreateMessageBoxes();
}

// Only fonts placed by KeepFont are in these slots; empty slots are null.
ESceneDirectorHud::~ESceneDirectorHud() {
    delete _lpRoot;
    for (EFont* lpFont : _lpFonts) delete lpFont;
}

// Stores the font in the first empty slot and returns it. When every slot is taken it asserts and
// returns the font without keeping it.
EFont* ESceneDirectorHud::KeepFont(EFont* lpFont) {
    for (EFont*& lpSlot : _lpFonts)
        if (!lpSlot) return lpSlot = lpFont;
    K_ASSERT(false);
    return lpFont;
}

void ESceneDirectorHud::CreateBar() {
    // These are references into _lpButtons, so assigning them fills the array.
    KUIButton*& lpLeft = _lpButtons[BUTTON_LEFT];
    KUIButton*& lpRight = _lpButtons[BUTTON_RIGHT];
    KGraphic* lpArrows = picture("inventorybuttons");
    EFont* lpArrowFont = KeepFont(EFontBank::getFont("OldNewspaperTypes.ttf", 15));
    lpLeft = button(_lpRoot, lpArrows, 258, 705, 46, 42);
    lpRight = button(_lpRoot, lpArrows, 751, 705, 46, 42);
    // The arrow strip holds 46×42 cells. The right arrow takes x 46 to 92 for states 0 to 2 and x
    // 138 to 184 for state 3. The left arrow keeps x 0 to 46 and takes x 92 to 138 for state 3.
    for (int nState = 0; nState <= 2; nState++) lpRight->setBackground(nState, lpArrows, 46, 0, 92, 42);
    lpLeft->setBackground(3, lpArrows, 92, 0, 138, 42);
    lpRight->setBackground(3, lpArrows, 138, 0, 184, 42);
    for (KUIButton* lpArrow : {lpLeft, lpRight}) {
        lpArrow->setTextFont(lpArrowFont, 15);
        outline(lpArrow, 0, 0, 0);
    }

    KUIButton*& lpMenu = _lpButtons[BUTTON_MENU];
    lpMenu = button(_lpRoot, picture("menubutton"), 890, 0, 134, 76);
    caption(lpMenu, KeepFont(EFontBank::getFont("NITECLUB.TTF", 28)), 28, hudText("UI_MENU"));
    lpMenu->setTextColor(1, 1, 1, 1);
    outline(lpMenu, 0, 0, 0);

    KGraphic* lpMini = picture("ihm_minibutton");
    EFont* lpMiniFont = KeepFont(EFontBank::getBitmapFont("OldNewspaperTypes18", 18));
    // Hint and map share the mini-button picture, with its width and a fixed height of 30, on row
    // 740 at x 21 and x 890.
    _lpButtons[BUTTON_HINT] = button(_lpRoot, lpMini, 21, 740, widthOf(lpMini), 30);
    caption(_lpButtons[BUTTON_HINT], lpMiniFont, 18, hudText("UI_HINT"));
    _lpButtons[BUTTON_MAP] = button(_lpRoot, lpMini, 890, 740, widthOf(lpMini), 30);
    caption(_lpButtons[BUTTON_MAP], lpMiniFont, 18, hudText("UI_MAP"));

    KUIButton*& lpEnvelope = _lpButtons[BUTTON_ENVELOPE];
    KGraphic* lpEnvelopePicture = picture("ihm_envelope");
    lpEnvelope = button(_lpRoot, lpEnvelopePicture, 9, 8, widthOf(lpEnvelopePicture), heightOf(lpEnvelopePicture));
    // The count starts as "0/7"; SetEnvelopeCount replaces it later.
    caption(lpEnvelope, KeepFont(EFontBank::getFont("NITECLUB.TTF", 25)), 25, "0/7");
    lpEnvelope->setTextColor(1, 1, 1, 1);
    outline(lpEnvelope, 0, 0, 0);
    lpEnvelope->setTextAlignment(1);
    lpEnvelope->setTextVAlignment(1);
    // The count keeps to the bottom right corner, inset so that it and its outline lie on the
    // sheet rather than on its edge (it still moves by one pixel while pressed).
    for (int nState = 0; nState < KUIButton::kStateCount; nState++) {
        // For example, in the down state the text sits at (1 − 7, 1 − 7) = (−6, −6); in every
        // other state it sits at (−7, −7).
        const float fPressed = nState == K_UIELEMENT_DOWN ? 1 : 0;
        lpEnvelope->setTextPosition(nState, fPressed - kEnvelopeCountInset, fPressed - kEnvelopeCountInset);
    }

    KUIButton*& lpDiaryClosed = _lpButtons[BUTTON_DIARY_CLOSED];
    lpDiaryClosed = button(_lpRoot, picture("ihm_diary_closed"), 106, 657, 137, 80);
    lpDiaryClosed->setRotation(25);
    caption(lpDiaryClosed, KeepFont(EFontBank::getFont("OldNewspaperTypes.ttf", 12)), 12, hudText("UI_DIARY"));
    lpDiaryClosed->setTextColor(0, 0, 0, 1);
    outline(lpDiaryClosed, 1, 1, 1);
    // A click zone over the open diary: no picture.
    _lpButtons[BUTTON_DIARY_OPEN] = button(_lpRoot, nullptr, 125, 656, 137, 100);
}

void ESceneDirectorHud::CreateMessageBoxes() {
    EFont* lpButtonFont = KeepFont(EFontBank::getFont("NITECLUB.TTF", 35));
    // The bitmap font is asked for with size −1.
    EFont* lpTextFont = KeepFont(EFontBank::getBitmapFont("jancient22", -1));
    // The buttons stay hidden until their box opens.
    auto styleButton = [lpButtonFont](KUIButton* lpButton, const char* szText) {
        caption(lpButton, lpButtonFont, 35, szText);
        lpButton->setTextColor(0, 0, 0, 1);
        lpButton->setTextOutlineSize(2);
        lpButton->setTextOutlineColor(1, 1, 1, 0.125f);
    };
    // A box centred on the screen (position floored), sized to its picture, at blend 0,
    // with its column of text and buttons.
    auto makeBox = [this, lpTextFont](const char* szPicture, float fMargin, float fTextHeight, float fFontSize,
                                      BoxImage*& lpBox, KUIText*& lpText) {
        KGraphic* lpPicture = picture(szPicture);
        const float w = widthOf(lpPicture), h = heightOf(lpPicture);
        lpBox = new BoxImage(_lpRoot);
        lpBox->setGraphic(lpPicture, 0, 0, w, h);
        // Flooring keeps the box on whole pixels: a 501-wide picture gives x = floor(261.5) = 261.
        lpBox->setPosition(std::floor((1024 - w) / 2), std::floor((768 - h) / 2));
        lpBox->setSize(w, h);
        lpBox->setBlend(0);
        KUILayout* lpColumn = new KUILayout(lpBox);
        lpColumn->setLayoutType(2);
        lpColumn->setHAlign(2);
        lpColumn->setVAlign(2);
        lpColumn->setVSpacing(10);
        // Any margin other than 26 puts the column at x 16, while its width still subtracts twice
        // the margin given. With the 26 and 16 used below, the column's x matches its margin.
        lpColumn->setPosition(fMargin == 26 ? 26 : 16, 16);
        lpColumn->setSize(w - 2 * fMargin, h - 32);
        lpText = new KUIText(lpColumn);
        // The text area is 512 wide whatever the box's width.
        lpText->setSize(512, fTextHeight);
        lpText->setFont(lpTextFont, fFontSize);
        lpText->setTextAlignment(2);
        lpText->setTextVAlignment(2);
        return lpColumn;
    };

    KGraphic* lpHalo = picture("dialogbox_halo");
    // The message box and the mini-game box use the same picture and layout; they differ only in
    // the font size passed (−10 against −15) and in their fade times.
    KUILayout* lpColumn = makeBox("dialogbox", 26, 190, -10, _lpBoxes[BOX_MESSAGE], _lpTexts[BOX_MESSAGE]);
    _lpButtons[BUTTON_MESSAGE_OK] = button(lpColumn, lpHalo, 0, 0, widthOf(lpHalo), heightOf(lpHalo));
    styleButton(_lpButtons[BUTTON_MESSAGE_OK], hudText("UI_OK"));
    // _buttons is the list that ShowButtons toggles for this box.
    _lpBoxes[BOX_MESSAGE]->_buttons = {_lpButtons[BUTTON_MESSAGE_OK]};

    lpColumn = makeBox("dialogbox", 26, 190, -15, _lpBoxes[BOX_MINIGAME], _lpTexts[BOX_MINIGAME]);
    _lpButtons[BUTTON_MINIGAME_OK] = button(lpColumn, lpHalo, 0, 0, widthOf(lpHalo), heightOf(lpHalo));
    styleButton(_lpButtons[BUTTON_MINIGAME_OK], hudText("UI_OK"));
    _lpBoxes[BOX_MINIGAME]->_buttons = {_lpButtons[BUTTON_MINIGAME_OK]};

    lpColumn = makeBox("dialogboxYN", 16, 210, -10, _lpBoxes[BOX_YESNO], _lpTexts[BOX_YESNO]);
    // Row layout (type 1) holding two 256-wide buttons, 512 in all, the same width as the text
    // above.
    KUILayout* lpRow = new KUILayout(lpColumn);
    lpRow->setLayoutType(1);
    lpRow->setSize(512, 56);
    _lpButtons[BUTTON_YES] = button(lpRow, nullptr, 0, 0, 256, 56);
    styleButton(_lpButtons[BUTTON_YES], hudText("UI_YES"));
    _lpButtons[BUTTON_NO] = button(lpRow, nullptr, 0, 0, 256, 56);
    styleButton(_lpButtons[BUTTON_NO], hudText("UI_NO"));
    _lpBoxes[BOX_YESNO]->_buttons = {_lpButtons[BUTTON_YES], _lpButtons[BUTTON_NO]};
}

bool ESceneDirectorHud::isClicked(EButton nButton) const { return _lpButtons[nButton]->isClicked(); }

bool ESceneDirectorHud::isVisible(EButton nButton) const { return _lpButtons[nButton]->isVisible(); }

void ESceneDirectorHud::setVisible(EButton nButton, bool bVisible) { _lpButtons[nButton]->setVisible(bVisible); }

// A point over the root alone does not count; only a child widget found there does.
bool ESceneDirectorHud::isWidgetAt(float x, float y) const {
    KUIElement* lpElement = KUIElement::getElementAtPoint(_lpRoot, &x, &y);
    return lpElement && lpElement != _lpRoot;
}

void ESceneDirectorHud::SetEnvelopeCount(const char* szCount) { _lpButtons[BUTTON_ENVELOPE]->setText(szCount); }

// For example, nFirstVisible 2, nCells 6 and nItems 8 shows the left arrow (2 ≥ 1) and hides the
// right one (8 < 8 is false).
void ESceneDirectorHud::UpdateArrows(bool bBarShown, int nFirstVisible, int nCells, int nItems) {
    if (!bBarShown) {
        setVisible(BUTTON_LEFT, false);
        setVisible(BUTTON_RIGHT, false);
        return;
    }
    if (nFirstVisible >= 1) KPlatform::writeLog("Can scroll left");
    setVisible(BUTTON_LEFT, nFirstVisible >= 1);
    setVisible(BUTTON_RIGHT, nFirstVisible + nCells < nItems);
}

// ---- Message boxes --------------------------------------------------------------------------

bool ESceneDirectorHud::isOpen(EBoxKind nBox) const { return _lpBoxes[nBox]->_bOpen; }

// Half-open rectangle test against each box's position and size. Blend is ignored, so a box still
// fading out after CloseBox does not count.
bool ESceneDirectorHud::isOpenBoxAt(float x, float y) const {
    for (const BoxImage* lpBox : _lpBoxes)
        if (lpBox->_bOpen && x >= lpBox->getX() && x < lpBox->getX() + lpBox->getWidth() && y >= lpBox->getY() &&
            y < lpBox->getY() + lpBox->getHeight())
            return true;
    return false;
}

bool ESceneDirectorHud::isAnyBoxOpen() const {
    for (const BoxImage* lpBox : _lpBoxes)
        if (lpBox->_bOpen) return true;
    return false;
}

// The fade always starts from 0, so reopening a box mid-fade restarts it. A null text becomes an
// empty string.
void ESceneDirectorHud::OpenBox(EBoxKind nBox, const char* szText, double fDuration) {
    BoxImage* lpBox = _lpBoxes[nBox];
    _lpTexts[nBox]->setText(szText ? szText : "");
    lpBox->_bOpen = true;
    lpBox->ShowButtons(true);
    lpBox->animateBlend(0, 1, 0, fDuration, 0);
}

// From where its fade stands: a box closed while it fades in does not flash whole first.
void ESceneDirectorHud::CloseBox(EBoxKind nBox, double fDuration) {
    BoxImage* lpBox = _lpBoxes[nBox];
    // Buttons stay shown only while some blend remains. A fade is started only if the box was open
    // or still visible, so closing a hidden, closed box changes nothing else.
    const bool bWasOpen = lpBox->_bOpen;
    lpBox->_bOpen = false;
    lpBox->ShowButtons(lpBox->getBlend() > 0);
    if (bWasOpen || lpBox->getBlend() > 0) lpBox->animateBlend(lpBox->getBlend(), 0, 0, fDuration, 0);
}

void ESceneDirectorHud::ShowMessage(const char* szText) { OpenBox(BOX_MESSAGE, szText, 250); }

void ESceneDirectorHud::CloseMessage() { CloseBox(BOX_MESSAGE, 250); }

// The mini-game box fades in over 300 and out over 500, against 250 each way for the others.
void ESceneDirectorHud::ShowMiniGameMessage(const char* szText) { OpenBox(BOX_MINIGAME, szText, 300); }

void ESceneDirectorHud::CloseMiniGameMessage() { CloseBox(BOX_MINIGAME, 500); }

// The answer reads −1 until CloseYesNo writes 1 or 0. The int must outlive the box unless
// ForgetYesNoAnswer or DismissYesNo drops the pointer first.
void ESceneDirectorHud::ShowYesNo(int* lpnAnswer, const char* szText) {
    _lpnYesNoAnswer = lpnAnswer;
    if (_lpnYesNoAnswer) *_lpnYesNoAnswer = -1;
    OpenBox(BOX_YESNO, szText, 250);
}

void ESceneDirectorHud::CloseYesNo(bool bYes) {
    if (_lpnYesNoAnswer) *_lpnYesNoAnswer = bYes ? 1 : 0;
    _lpnYesNoAnswer = nullptr;
    CloseBox(BOX_YESNO, 250);
}

// Dismissing closes the box without writing an answer, so the caller's int stays at −1.
bool ESceneDirectorHud::DismissYesNo() {
    if (!isOpen(BOX_YESNO)) return false;
    _lpnYesNoAnswer = nullptr;
    CloseBox(BOX_YESNO, 250);
    return true;
}

// Only the pointer currently held is forgotten; any other pointer, or null, leaves the answer
// target unchanged.
void ESceneDirectorHud::ForgetYesNoAnswer(int* lpnAnswer) {
    if (lpnAnswer && _lpnYesNoAnswer == lpnAnswer) _lpnYesNoAnswer = nullptr;
}

// The yes/no box's current fade level, from 0 when hidden to 1 when fully shown.
float ESceneDirectorHud::getYesNoBlend() const { return _lpBoxes[BOX_YESNO]->getBlend(); }
