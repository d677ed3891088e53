// The options window: MyGame::CreateOptionsWindow, its opening and closing animations, its
// logic once a frame and the release of its fonts.
#include <cstring>

#include "engine/core/KPlatform.h"
#include "engine/media/KSound.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KInputState.h"
#include "engine/render/KWindow.h"
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "engine/ui/KUISelector.h"
#include "engine/ui/KUISlider.h"
#include "engine/ui/KUIText.h"
#include "game/assets/EFont.h"
#include "game/player/PlayerWindowText.h"
#include "game/player/PressOrder.h"
#include "game/assets/EFontBank.h"
#include "game/director/EMusicArranger.h"
#include "game/director/ESceneDirector.h"
#include "game/shell/EOptionsWindow.h"
#include "game/shell/MyGame.h"

namespace {

using playerwindows::GetPicture;
using playerwindows::GetText;

// One cell of the check-box picture is 60 by 55: the unticked look sits at y 0 and the ticked look
// right below it at y 55, as setBoxLook and setCursorBoxLook pick them.
constexpr float kBoxWidth = 60, kBoxHeight = 55;

// The label kinds: the volume labels are one line as wide as their text; the mode and cursor
// labels are 55 pixels high, left-aligned, as wide as their wrapped text. The full-screen
// label is measured whole like the others: measured from its fifth character on (plus 40), a
// two-word text wrapped onto the slider above it and one word was cut.
enum class LabelKind { Volume, Mode, FullScreen };

// Each label is an image of the white button picture placed at (x, y) in the panel, with a text
// child centred on it; a missing picture gives a 0 by 0 image, and the text is then centred on
// that point.
void addLabel(EOptionsWindow* lpState, float x, float y, const char* szTextId, LabelKind kind) {
    KGraphic* lpPicture = GetPicture("options_button_white.png");
    lpState->_lpCurrentPicture = lpPicture;
    const float pw = lpPicture ? lpPicture->getWidth() : 0, ph = lpPicture ? lpPicture->getHeight() : 0;
    auto* lpLabel = new KUIImage(lpState->_lpWindow);
    lpLabel->setSilent(true);
    lpLabel->setGraphic(lpPicture, 0, 0, pw, ph);
    lpLabel->setPosition(x, y);
    lpLabel->setSize(pw, ph);

    EFont* lpFont = lpState->_lpLabelFont;
    const char* szText = GetText(szTextId);
    auto* lpText = new KUIText(lpLabel);
    lpText->setSilent(true);
    lpText->setFont(lpFont, -1);
    lpText->setOutlineSize(2);
    lpText->setOutlineColor(0, 0, 0, 0.125f);
    lpText->setText(szText);
    float tw = 0, th = 0;
    if (kind == LabelKind::Volume) {
        lpText->setTextAlignment(2);
        // A volume label is one line: the text's width plus 4 pixels of margin, one line high;
        // without a font it is 4 wide and 0 high.
        tw = lpFont ? lpFont->getTextWidth(szText, 0, 1, -1) + 4 : 4;
        th = lpFont ? static_cast<float>(lpFont->getLineHeight()) : 0;
    } else {
        lpText->setTextAlignment(0);
        lpText->setTextVAlignment(2);
        // Mode labels wrap within 800 pixels and take the width of the widest wrapped line plus 4,
        // at a fixed height of 55 with the text vertically centred.
        tw = (lpFont ? static_cast<float>(lpFont->getTextBoxWidth(szText, 0, 800, 0, 0, 0, -1)) : 0) + 4;
        th = 55;
    }
    lpText->setSize(tw, th);
    // Centres the text on the picture: a 200-wide picture with 120-wide text puts the text at x
    // 40; text wider than the picture gets a negative offset and overhangs both sides.
    lpText->setPosition((pw - tw) / 2, (ph - th) / 2);
}

// The check-box look: unticked in the states of `unticked`, ticked in the others of 0 to 4.
void setBoxLook(KUIButton* lpBox, KGraphic* lpPicture, std::initializer_list<int> unticked) {
    // With {0, 1, 2}, states 0 to 2 take the cell at y 0 (unticked) and every later state up to
    // kStateCount takes the cell at y 55 (ticked).
    for (int nState = 0; nState < KUIButton::kStateCount; nState++) {
        bool bUnticked = false;
        for (int n : unticked) bUnticked = bUnticked || n == nState;
        const float y = bUnticked ? 0 : kBoxHeight;
        lpBox->setBackground(nState, lpPicture, 0, y, kBoxWidth, y + kBoxHeight);
    }
}

// The cursor box's three interactive states after a change: 1 and 2 show the new setting,
// 3 (pressed) the other one.
void setCursorBoxLook(KUIButton* lpBox, KGraphic* lpPicture, bool bSystemCursor) {
    // State 0 keeps the look it had; only the hover-like states 1 and 2 and the pressed state 3
    // are redrawn, so pressing previews the opposite of the current choice.
    const float yShown = bSystemCursor ? kBoxHeight : 0, yPressed = bSystemCursor ? 0 : kBoxHeight;
    lpBox->setBackground(1, lpPicture, 0, yShown, kBoxWidth, yShown + kBoxHeight);
    lpBox->setBackground(2, lpPicture, 0, yShown, kBoxWidth, yShown + kBoxHeight);
    lpBox->setBackground(3, lpPicture, 0, yPressed, kBoxWidth, yPressed + kBoxHeight);
}

// Builds the music slider, then the sound slider as a copy of its template, so only the name,
// position and value differ between the two.
void makeSliders(EOptionsWindow* lpState) {
    KGraphic* lpPicture = GetPicture("options_slider.png");
    lpState->_lpCurrentPicture = lpPicture;
    KUISlider* lpMusic = new KUISlider(lpState->_lpWindow);
    lpMusic->setName("music_slider");
    lpMusic->setPosition(244, 112);
    lpMusic->setSize(377, 59);
    for (int nState = 0; nState <= 3; nState++) {
        lpMusic->setBackground(nState, lpPicture, 0, 0, 377, 59);
        lpMusic->setThumb(nState, lpPicture, 377, 0, 437, 59);
    }
    // The thumb slides between x 5 and 376 of the 377-wide track.
    lpMusic->setSlideArea(true, 5, 0, 376, 59);
    lpMusic->setValue(lpState->_fMusicVolume);
    // The result is dropped right after the starting value is set; OptionsLogic reads the same
    // call each frame to decide whether to apply the volumes.
    lpMusic->isValueChanged();

    KUISlider* lpSound = new KUISlider(lpState->_lpWindow);
    lpSound->copyFromTemplate(lpMusic);
    lpSound->setName("sound_slider");
    lpSound->setPosition(244, 226);
    lpSound->setValue(lpState->_fSfxVolume);
    lpSound->isValueChanged();
    lpState->_lpMusicSlider = lpMusic;
    lpState->_lpSoundSlider = lpSound;
}

// The two mode boxes sit in a selector laid out as a centred row, so picking one deselects the
// other; the windowed box and the cursor box both copy the full-screen box's size and looks.
void makeBoxes(EOptionsWindow* lpState) {
    auto* lpSelector = new KUISelector(lpState->_lpWindow);
    lpSelector->setName("option_selector");
    lpSelector->setPosition(342, 287);
    lpSelector->setSize(360, 60);
    lpSelector->setLayoutType(KUILayout::kRow);
    lpSelector->setHAlign(2);
    lpSelector->setVAlign(2);

    KGraphic* lpPicture = GetPicture("options_checkbox.png");
    lpState->_lpCurrentPicture = lpPicture;
    auto* lpFull = new KUIButton(lpSelector);
    lpFull->setName("option_full_screen");
    lpFull->setSize(65, 55);
    setBoxLook(lpFull, lpPicture, {0, 1, 2});
    auto* lpWindowed = new KUIButton(lpSelector);
    lpWindowed->copyFromTemplate(lpFull);
    lpWindowed->setName("option_windowed_screen");

    auto* lpCursor = new KUIButton(lpState->_lpWindow);
    lpCursor->copyFromTemplate(lpFull);
    lpCursor->setName("option_cursor_screen");
    lpCursor->setPosition(493, 358);
    // SCENEDIRECTOR may be null here; the cursor box then keeps the copied default look.
    if (SCENEDIRECTOR && SCENEDIRECTOR->isSystemCursor()) setCursorBoxLook(lpCursor, lpPicture, true);

    // The starting selection follows the mode passed to CreateOptionsWindow.
    lpSelector->setSelected(lpState->_bWindowed ? lpWindowed : lpFull);
    lpSelector->isSelectionChanged();
    lpState->_lpModeSelector = lpSelector;
    lpState->_lpFullScreenBox = lpFull;
    lpState->_lpWindowedBox = lpWindowed;
    lpState->_lpCursorBox = lpCursor;
}

void makeOkButton(EOptionsWindow* lpState) {
    KGraphic* lpPicture = GetPicture("options_button.png");
    lpState->_lpCurrentPicture = lpPicture;
    auto* lpOk = new KUIButton(lpState->_lpWindow);
    lpOk->setName("OkButton");
    lpOk->setPosition(298, 429);
    lpOk->setSize(260, 69);
    // The OK button uses the same 260 by 69 region in all four states, so only its text shows it.
    for (int nState = 0; nState <= 3; nState++) lpOk->setBackground(nState, lpPicture, 0, 0, 260, 69);
    lpOk->setTextFont(lpState->_lpButtonFont, -1);
    lpOk->setTextAlignment(2);
    lpOk->setTextVAlignment(2);
    lpOk->setTextOutlineSize(2);
    lpOk->setTextOutlineColor(0, 0, 0, 0.125f);
    lpOk->setText(GetText("UI_OK"));
    lpState->_lpOkButton = lpOk;
}

float centreX(const EOptionsWindow* lpState) {
    // Centring uses the panel picture's size, or 0 when the picture is missing.
    return playerwindows::CentreX(lpState->_lpPanelPicture ? lpState->_lpPanelPicture->getWidth() : 0);
}
float centreY(const EOptionsWindow* lpState) {
    return playerwindows::CentreY(lpState->_lpPanelPicture ? lpState->_lpPanelPicture->getHeight() : 0);
}

// Flips the director's current choice rather than reading the box; only reached from OptionsLogic,
// which returns first when SCENEDIRECTOR is null.
void applyCursorBox(EOptionsWindow* lpState) {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    const bool bSystemCursor = !lpDirector->isSystemCursor();
    lpDirector->SetSystemCursor(bSystemCursor);
    if (bSystemCursor)
        KInputState::showCursor();
    else
        KInputState::hideCursor();
    setCursorBoxLook(lpState->_lpCursorBox, GetPicture("options_checkbox.png"), bSystemCursor);
}

void applyVolumes(EOptionsWindow* lpState) {
    lpState->_fMusicVolume = lpState->_lpMusicSlider->getValue();
    lpState->_fSfxVolume = lpState->_lpSoundSlider->getValue();
    // Slider values are scaled to whole percents by truncation, e.g. 0.75 gives 75.
    const int nMusic = static_cast<int>(lpState->_fMusicVolume * 100);
    const int nSfx = static_cast<int>(lpState->_fSfxVolume * 100);
    KSound::setGlobalVolumes(nMusic, nSfx);
    EMusicArranger* lpArranger = SCENEDIRECTOR->getMusicArranger();
    if (!lpArranger) return;
    lpArranger->_nVolume = nMusic;
    // Only streams in the playing state are changed at once; the arranger's _nVolume is updated
    // for all.
    for (EMusicArranger::Channel& channel : lpArranger->_channel)
        if (channel._lpStream && channel._nState == EMusicArranger::kPlaying) channel._lpStream->setVolume(nMusic);
}

void keepMode(EOptionsWindow* lpState) {
    lpState->_lpModeSelector->setSelected(lpState->_bWindowed ? lpState->_lpWindowedBox : lpState->_lpFullScreenBox);
    lpState->_lpModeSelector->isSelectionChanged();
}

// Toggles the window only when the selected box differs from the mode in force; picking the
// current mode changes nothing.
void applyMode(EOptionsWindow* lpState) {
    KWindow* lpWindow = KPlatform::getCurrentWindow();
    KUIButton* lpSelected = lpState->_lpModeSelector->getSelected();
    if (lpSelected == lpState->_lpFullScreenBox && lpState->_bWindowed) {
        if (lpWindow) lpWindow->toggleFullScreen(true);
        lpState->_bWindowed = false;
    } else if (lpSelected == lpState->_lpWindowedBox && !lpState->_bWindowed) {
        // Windowed mode needs a desktop of at least 1024 by 768; otherwise a message box is shown
        // and _bWindowed stays false while the selector keeps the windowed box selected.
        if (lpWindow && lpWindow->getDesktopWidth() >= 1024 && lpWindow->getDesktopHeight() >= 768) {
            lpWindow->toggleFullScreen(false);
            lpState->_bWindowed = true;
        } else {
            SCENEDIRECTOR->ShowMessageBox("Unsupported desktop resolution");
        }
    }
}

}  // namespace

// The caller owns the returned state; its fonts are freed through ReleaseOptionsFonts.
EOptionsWindow* MyGame::CreateOptionsWindow(KUIElement* lpParent, bool bWindowed, float fMusic, float fSfx) {
    auto* lpState = new EOptionsWindow();
    lpState->_bWindowed = bWindowed;
    lpState->_fMusicVolume = fMusic;
    lpState->_fSfxVolume = fSfx;
    lpState->_lpLabelFont = EFontBank::getFont("NITECLUB.TTF", 35);
    lpState->_lpButtonFont = EFontBank::getFont("NITECLUB.TTF", 60);

    lpState->_lpPanelPicture = GetPicture("options_box.png");
    lpState->_lpCurrentPicture = lpState->_lpPanelPicture;
    KGraphic* lpPanel = lpState->_lpPanelPicture;
    const float pw = lpPanel ? lpPanel->getWidth() : 0, ph = lpPanel ? lpPanel->getHeight() : 0;
    auto* lpWindow = new KUIImage(lpParent);
    lpWindow->setName(EOptionsWindow::kPanelName);
    lpWindow->setGraphic(lpPanel, 0, 0, pw, ph);
    lpWindow->setSize(pw, ph);
    // The panel starts fully transparent and closed; it gets its position from the opening
    // animation in OpenOptionsWindow.
    lpWindow->setBlend(0);
    lpState->_lpWindow = lpWindow;

    // Label positions are relative to the panel.
    addLabel(lpState, 264, 24, "UI_MUSICVOL", LabelKind::Volume);
    addLabel(lpState, 264, 138, "UI_SFXVOL", LabelKind::Volume);
    addLabel(lpState, 61, 246, "UI_FULLSCREEN", LabelKind::FullScreen);
    addLabel(lpState, 356, 246, "UI_WINDOWED", LabelKind::Mode);
    addLabel(lpState, 204, 320, "UI_SYSTEMCURSOR", LabelKind::Mode);
    makeSliders(lpState);
    makeBoxes(lpState);
    makeOkButton(lpState);
    lpState->SetOpen(false);
    return lpState;
}

void MyGame::OpenOptionsWindow(EOptionsWindow* lpState) {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    KUIElement* lpList = KUIElement::getElementByName("playerlist");
    // Opens only when closed, fully faded out (so a closing animation has ended) and the player
    // list, if present, is not visible.
    const bool bCanOpen = !lpState->IsOpen() && lpState->_lpWindow->getBlend() <= 0 && (!lpList || lpList->getBlend() <= 0);
    // The request is cleared even when the window cannot open, so a refused request is not retried
    // each frame.
    if (lpDirector) lpDirector->requests().ClearOptions();
    if (!bCanOpen) return;
    lpState->SetOpen(true);
    KUIImage* lpWindow = lpState->_lpWindow;
    const double ms = EOptionsWindow::kAnimationMs;
    // Over kAnimationMs the panel grows from 0.1 to full size, turns from 20 degrees to 0 and
    // moves from the closed spot to the centre while it fades in.
    lpWindow->animateScale(0.1f, 1, 0, ms, K_EASE_OUT);
    lpWindow->animateRotation(20, 0, 0, ms, K_EASE_OUT);
    lpWindow->animatePosition(EOptionsWindow::kClosedX, EOptionsWindow::kClosedY, centreX(lpState), centreY(lpState), 0,
                              ms, K_EASE_OUT);
    lpWindow->animateBlend(0, 1, 0, ms, K_EASE_LINEAR);
}

void MyGame::CloseOptionsWindow(EOptionsWindow* lpState) {
    if (!lpState->IsOpen()) return;
    KUIImage* lpWindow = lpState->_lpWindow;
    const double ms = EOptionsWindow::kAnimationMs;
    lpWindow->animateBlend(1, 0, 0, ms, K_EASE_LINEAR);
    lpWindow->animateScale(1, 0.1f, 0, ms, K_EASE_IN);
    lpWindow->animatePosition(centreX(lpState), centreY(lpState), EOptionsWindow::kClosedX, EOptionsWindow::kClosedY, 0,
                              ms, K_EASE_IN);
    lpWindow->animateRotation(0, -20, 0, ms, K_EASE_IN);
    // Marked closed at once while the fade still runs; OptionsLogic goes on serving the sliders
    // and boxes until the blend reaches 0.
    lpState->SetOpen(false);
    if (SCENEDIRECTOR) SCENEDIRECTOR->requests().ClearOptions();
}

void MyGame::OptionsLogic(EOptionsWindow* lpState) {
    if (!lpState || !SCENEDIRECTOR) return;
    if (SCENEDIRECTOR->requests().isOptionsAsked()) OpenOptionsWindow(lpState);
    // The clicks are taken in any case and served in the order made; the box's counts only
    // while the window is open, not once it is on its way out (closed by OK before it or by
    // Escape in the same frame).
    pressorder::Steps steps;
    // Stays 0 unless an OK click closed an open window in this frame.
    uint32_t nClosingClick = 0;
    steps.AddClick(lpState->_lpOkButton, [lpState, &nClosingClick] {
        if (lpState->IsOpen()) nClosingClick = lpState->_lpOkButton->getClickOrder();
        CloseOptionsWindow(lpState);
    });
    steps.AddClick(lpState->_lpCursorBox, [lpState] {
        if (lpState->IsOpen()) applyCursorBox(lpState);
    });
    steps.Run();
    // The rest runs only while the window is open or still fading out.
    if (!lpState->IsOpen() && lpState->_lpWindow->getBlend() <= 0) return;
    const bool bMusicChanged = lpState->_lpMusicSlider->isValueChanged();
    // Either slider changing applies both volumes; when music changed, the sound slider is not
    // checked this frame.
    if (bMusicChanged || lpState->_lpSoundSlider->isValueChanged()) applyVolumes(lpState);
    if (!lpState->_lpModeSelector->isSelectionChanged()) return;
    // The selector took its box's click as the toolkit read it; a box clicked after the OK that
    // closed the window acts on nothing: the selection goes back to the mode in force.
    const KUIButton* lpChosen = lpState->_lpModeSelector->getSelected();
    // Example: OK has click order 7 and the windowed box 9, so the mode is kept; a box clicked at
    // 5, before OK, is applied.
    if (nClosingClick != 0 && lpChosen && lpChosen->getClickOrder() > nClosingClick)
        keepMode(lpState);
    else
        applyMode(lpState);
}

void MyGame::ReleaseOptionsFonts(EOptionsWindow* lpState) {
    if (!lpState) return;
    // The fonts came from EFontBank::getFont and are deleted here; the pointers are set to null so
    // a second call deletes nothing, and a null state is ignored.
    delete lpState->_lpLabelFont;
    lpState->_lpLabelFont = nullptr;
    delete lpState->_lpButtonFont;
    lpState->_lpButtonFont = nullptr;
}
