// ESceneDirector: the HUD's buttons and the three message boxes, all toolkit elements under
// the HUD root, all created hidden.
#include <cmath>

#include "engine/app/KGame.h"
#include "engine/render/KGraphic.h"
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "engine/ui/KUILayout.h"
#include "engine/ui/KUIText.h"
#include "game/player/EFont.h"
#include "game/player/EGlobalBank.h"
#include "game/scene/EFontBank.h"
#include "game/scene/EImageBank.h"
#include "game/scene/ESceneDirector.h"
#include "game/scene/ESmartImage.h"

namespace {

// Every HUD picture is a png read through EImageBank from the pictures/ folder.
KGraphic* picture(const char* szName) { return EImageBank::getImage(szName, "png", false, false, false, "pictures/"); }

// A missing picture measures 0, so widgets sized from it get a zero width or height instead of
// reading through null.
float widthOf(KGraphic* lpPicture) { return lpPicture ? lpPicture->getWidth() : 0; }
float heightOf(KGraphic* lpPicture) { return lpPicture ? lpPicture->getHeight() : 0; }

// Returns the game's string for the id, or the id itself when there is no game or no string for
// it, so a label is never null.
const char* text(const char* szId) {
    const char* szText = g_lpGame ? g_lpGame->getString(szId) : nullptr;
    return szText ? szText : szId;
}

// Installed on the HUD root so that messages sent to it are dropped.
void ignoreMessages(KUIMessage*) {}

// A hidden button showing the picture region (x1, y1)-(x2, y2) in the states 0 to 3.
KUIButton* button(KUIElement* lpParent, KGraphic* lpPicture, float x, float y, float w, float h) {
    // All four states start with the same region (0,0)-(w,h) of the picture; callers replace
    // single states afterwards, as the arrows do.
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

void outline(KUIButton* lpButton, float r, float g, float b) {
    lpButton->setTextOutlineSize(2);
    lpButton->setTextOutlineColor(r, g, b, 0.125f);
}

}  // namespace

// Builds the 1024x768 HUD root under the toolkit's root element. Every widget made below, and
// every message box, hangs from it.
void ESceneDirector::CreateHudWidgets() {
    _lpIHMRoot = new KUIElement(KUIElement::getRootElement());
    _lpIHMRoot->setPosition(0, 0);
    _lpIHMRoot->setSize(1024, 768);
    _lpIHMRoot->setMessageCallback(&ignoreMessages);

    // The arrows sheet is read as four 46-pixel regions side by side: 0-46, 46-92, 92-138 and
    // 138-184.
    KGraphic* lpArrows = picture("inventorybuttons");
    EFont* lpArrowFont = KeepFont(EFontBank::getFont("OldNewspaperTypes.ttf", 15));
    _lpButtonLeft = button(_lpIHMRoot, lpArrows, 258, 705, 46, 42);
    _lpButtonRight = button(_lpIHMRoot, lpArrows, 751, 705, 46, 42);
    // The right arrow takes region 46-92 for states 0 to 2, replacing the 0-46 that button() gave
    // both arrows.
    for (int nState = 0; nState <= 2; nState++) _lpButtonRight->setBackground(nState, lpArrows, 46, 0, 92, 42);
    // State 3 gets its own region for each arrow: 92-138 for the left one and 138-184 for the
    // right one.
    _lpButtonLeft->setBackground(3, lpArrows, 92, 0, 138, 42);
    _lpButtonRight->setBackground(3, lpArrows, 138, 0, 184, 42);
    // The arrows get a font and a black outline but no text here.
    for (KUIButton* lpArrow : {_lpButtonLeft, _lpButtonRight}) {
        lpArrow->setTextFont(lpArrowFont, 15);
        outline(lpArrow, 0, 0, 0);
    }

    // The menu button ends exactly at the right edge: 890 + 134 = 1024.
    _lpButtonMenu = button(_lpIHMRoot, picture("menubutton"), 890, 0, 134, 76);
    caption(_lpButtonMenu, KeepFont(EFontBank::getFont("NITECLUB.TTF", 28)), 28, text("UI_MENU"));
    _lpButtonMenu->setTextColor(1, 1, 1, 1);
    outline(_lpButtonMenu, 0, 0, 0);

    KGraphic* lpMini = picture("ihm_minibutton");
    EFont* lpMiniFont = KeepFont(EFontBank::getBitmapFont("OldNewspaperTypes18", 18));
    // Hint and map share one picture and its full width, with a fixed height of 30.
    _lpButtonHint = button(_lpIHMRoot, lpMini, 21, 740, widthOf(lpMini), 30);
    caption(_lpButtonHint, lpMiniFont, 18, text("UI_HINT"));
    _lpButtonMap = button(_lpIHMRoot, lpMini, 890, 740, widthOf(lpMini), 30);
    caption(_lpButtonMap, lpMiniFont, 18, text("UI_MAP"));

    KGraphic* lpEnvelope = picture("ihm_envelope");
    _lpButtonEnvelope = button(_lpIHMRoot, lpEnvelope, 9, 8, widthOf(lpEnvelope), heightOf(lpEnvelope));
    // The envelope starts with the literal "0/7", not a looked-up string.
    caption(_lpButtonEnvelope, KeepFont(EFontBank::getFont("NITECLUB.TTF", 25)), 25, "0/7");
    _lpButtonEnvelope->setTextColor(1, 1, 1, 1);
    outline(_lpButtonEnvelope, 0, 0, 0);
    _lpButtonEnvelope->setTextAlignment(1);
    _lpButtonEnvelope->setTextVAlignment(1);

    _lpButtonDiaryClosed = button(_lpIHMRoot, picture("ihm_diary_closed"), 106, 657, 137, 80);
    _lpButtonDiaryClosed->setRotation(25);
    caption(_lpButtonDiaryClosed, KeepFont(EFontBank::getFont("OldNewspaperTypes.ttf", 12)), 12, text("UI_DIARY"));
    _lpButtonDiaryClosed->setTextColor(0, 0, 0, 1);
    outline(_lpButtonDiaryClosed, 1, 1, 1);
    // A click zone over the open diary: no picture.
    _lpButtonDiaryOpen = button(_lpIHMRoot, nullptr, 125, 656, 137, 100);

    // The open diary is an ESmartImage, not a toolkit element, so it is not under the HUD root.
    // Its arguments are passed as they stand.
    _lpDiaryPicture = new ESmartImage(picture("ihm_diary_open"), 126, 657, 1, false, true, 500);
}

// All three boxes are created under _lpIHMRoot, so CreateHudWidgets must run first.
void ESceneDirector::CreateMessageBoxes() {
    EFont* lpButtonFont = KeepFont(EFontBank::getFont("NITECLUB.TTF", 35));
    // The text font is asked for with size -1; the boxes pass their own sizes to setFont.
    EFont* lpTextFont = KeepFont(EFontBank::getBitmapFont("jancient22", -1));
    // Unlike button(), styled buttons are made visible, so whether they show rests on their box.
    auto styleButton = [lpButtonFont](KUIButton* lpButton, const char* szText) {
        caption(lpButton, lpButtonFont, 35, szText);
        lpButton->setTextColor(0, 0, 0, 1);
        lpButton->setTextOutlineSize(2);
        lpButton->setTextOutlineColor(1, 1, 1, 0.125f);
        lpButton->setVisible(true);
    };
    // A box centred on the screen (position floored), sized to its picture, at blend 0,
    // with its column of text and buttons.
    auto makeBox = [this, lpTextFont](const char* szPicture, float fMargin, float fTextHeight, float fFontSize,
                                      KUIImage*& lpBox, KUIText*& lpText) {
        KGraphic* lpPicture = picture(szPicture);
        const float w = widthOf(lpPicture), h = heightOf(lpPicture);
        lpBox = new KUIImage(_lpIHMRoot);
        lpBox->setGraphic(lpPicture, 0, 0, w, h);
        // The box is centred and floored. A 500-wide picture gives x = 262; a 501-wide one gives
        // floor(261.5) = 261.
        lpBox->setPosition(std::floor((1024 - w) / 2), std::floor((768 - h) / 2));
        lpBox->setSize(w, h);
        // Blend 0 starts each box fully transparent.
        lpBox->setBlend(0);
        KUILayout* lpColumn = new KUILayout(lpBox);
        lpColumn->setLayoutType(2);
        lpColumn->setHAlign(2);
        lpColumn->setVAlign(2);
        lpColumn->setVSpacing(10);
        // Only a margin of exactly 26 is used as the x offset; any other margin gives 16. The
        // width always subtracts twice the margin: a margin of 26 gives x 26 and width w-52, while
        // 16 gives x 16 and width w-32.
        lpColumn->setPosition(fMargin == 26 ? 26 : 16, 16);
        lpColumn->setSize(w - 2 * fMargin, h - 32);
        lpText = new KUIText(lpColumn);
        // The text area is 512 wide whatever the picture's width.
        lpText->setSize(512, fTextHeight);
        lpText->setFont(lpTextFont, fFontSize);
        lpText->setTextAlignment(2);
        lpText->setTextVAlignment(2);
        return lpColumn;
    };

    KGraphic* lpHalo = picture("dialogbox_halo");
    // The plain and mini-game boxes share the dialogbox picture, margin and text height; they
    // differ only in the font size passed, -10 against -15.
    KUILayout* lpColumn = makeBox("dialogbox", 26, 190, -10, _lpMessageBox, _lpMessageText);
    _lpMessageOk = button(lpColumn, lpHalo, 0, 0, widthOf(lpHalo), heightOf(lpHalo));
    styleButton(_lpMessageOk, text("UI_OK"));

    lpColumn = makeBox("dialogbox", 26, 190, -15, _lpMiniGameBox, _lpMiniGameText);
    _lpMiniGameOk = button(lpColumn, lpHalo, 0, 0, widthOf(lpHalo), heightOf(lpHalo));
    styleButton(_lpMiniGameOk, text("UI_OK"));

    // The yes/no box uses margin 16 and a taller text area of 210. Below it sits a row of two
    // 256-wide buttons, 512 in all, matching the text width.
    lpColumn = makeBox("dialogboxYN", 16, 210, -10, _lpYesNoBox, _lpYesNoText);
    KUILayout* lpRow = new KUILayout(lpColumn);
    lpRow->setLayoutType(1);
    lpRow->setSize(512, 56);
    // Yes and No have no picture; only their styled caption shows.
    _lpYesButton = button(lpRow, nullptr, 0, 0, 256, 56);
    styleButton(_lpYesButton, text("UI_YES"));
    _lpNoButton = button(lpRow, nullptr, 0, 0, 256, 56);
    styleButton(_lpNoButton, text("UI_NO"));
}
