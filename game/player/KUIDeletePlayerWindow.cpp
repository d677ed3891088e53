/*
 * Builds the delete-player confirmation on the shared player-window base, and fills in the
 * player's name when it is shown.
 */
#include "game/player/KUIDeletePlayerWindow.h"

#include "game/player/KUIMyButton.h"

KUIDeletePlayerWindow::KUIDeletePlayerWindow(KUIElement* lpParent)
    : playerwindows::WindowBase(lpParent, "menu_deleteplayer.png") {
    // The title is made non-interactive, like the name button, so only OK and Cancel respond to
    // the pointer.
    addButton("menu_butnew.png", 300, 134, "UI_DELETEPLAYER")->setInteractive(false);
    _lpNameButton = addButton("menu_butname.png", 235, 215, nullptr, "tahoma.ttf", 42);
    _lpNameButton->setInteractive(false);
    _lpOkButton = addButton("menu_butok.png", 216, 318, "UI_OK");
    _lpCancelButton = addButton("menu_butcancel.png", 455, 318, "UI_CANCEL");
}

void KUIDeletePlayerWindow::show(const char* szPlayerName) {
    // A null name shows an empty caption; setFittedText shrinks a long name to fit the button.
    _lpNameButton->setFittedText(szPlayerName ? szPlayerName : "");
    showAtRest();
}
