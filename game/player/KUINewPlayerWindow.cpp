#include "game/player/KUINewPlayerWindow.h"

#include "engine/ui/KUILayout.h"
#include "game/player/EUserProfile.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUIMyEditField.h"

KUINewPlayerWindow::KUINewPlayerWindow(KUIElement* lpParent)
    : playerwindows::WindowBase(lpParent, "menu_newplayer.png") {
    addButton("menu_butnew.png", 300, 134, "UI_NEWPLAYER")->setInteractive(false);
    _lpNameField = new KUIMyEditField(_lpLayout);
    _lpNameField->setSize(392, 71);
    _lpNameField->setPosition(235, 215);
    _lpOkButton = addButton("menu_butok.png", 216, 318, "UI_OK");
    _lpCancelButton = addButton("menu_butcancel.png", 455, 318, "UI_CANCEL");
}

void KUINewPlayerWindow::show() {
    showAtRest();
    _lpNameField->setFocus();
}

void KUINewPlayerWindow::hide() {
    _lpNameField->setText("");
    setState(K_UIELEMENT_INERT);
    animateBlend(1, 0, 0, 25, K_EASE_LINEAR);
}

std::string KUINewPlayerWindow::getTypedName() const {
    const char* szText = _lpNameField->getText();
    if (!szText) return "";
    std::string name(szText);
    if (name.size() <= EUserProfile::kMaxNameLength) return name;
    // A multi-byte text is cut before the character that would not fit whole.
    size_t nCut = EUserProfile::kMaxNameLength;
    while (nCut > 0 && (static_cast<unsigned char>(name[nCut]) & 0xC0) == 0x80) nCut--;
    return name.substr(0, nCut);
}
