/*
 * Sets up the name entry with its own font from the font bank, the name picture as its background,
 * and a filter that passes only letters, digits, code 13 and codes 232 and 233. Validation records
 * the toolkit buttons' click count at that moment, and takeValidated reports the validated flag
 * once and clears it.
 */
#include "game/player/KUIMyEditField.h"

#include "engine/render/KGraphic.h"
#include "engine/ui/KUIButton.h"
#include "game/assets/EFont.h"
#include "game/player/PlayerWindowText.h"
#include "game/assets/EFontBank.h"

KUIMyEditField::KUIMyEditField(KUIElement* lpParent) : KUIEditField(lpParent) {
    _lpFont = EFontBank::getFont("tahoma.ttf", 42);
    setFont(_lpFont);
    setMaxLength(kMaxChars);
    setPasswordMode(false, '*');
    setText("");
    KGraphic* lpPicture = playerwindows::GetPicture("menu_butname.png");
    if (lpPicture) {
        const float w = lpPicture->getWidth(), h = lpPicture->getHeight();
        for (int nState = 0; nState <= 3; nState++) setBackground(nState, lpPicture, 0, 0, w, h);
        // The text area starts 5 pixels in from the picture's left edge and keeps the picture's
        // height.
        setTextArea(true, 5, 0, w + 5, h);
    }
}

KUIMyEditField::~KUIMyEditField() {
    setFont(nullptr);
    delete _lpFont;
}

bool KUIMyEditField::isNameChar(int32_t nChar) {
    if (nChar >= '0' && nChar <= '9') return true;
    if (nChar >= 'A' && nChar <= 'Z') return true;
    if (nChar >= 'a' && nChar <= 'z') return true;
    // Code 13 (Enter) passes the filter, so the field can still be validated.
    return nChar == 13 || nChar == 232 || nChar == 233;
}

// Any character isNameChar refuses becomes 0.
int32_t KUIMyEditField::filterChar(int32_t nChar) { return isNameChar(nChar) ? nChar : 0; }

// Stores the click count so the owner can place Enter among the frame's button clicks.
void KUIMyEditField::onValidate() { _nValidatedAfter = KUIButton::getClickCount(); }

bool KUIMyEditField::takeValidated() {
    // Reading the flag also clears it, so each validation is reported only once.
    const bool bValidated = _bValidated;
    _bValidated = false;
    return bValidated;
}
