#pragma once
#include "game/player/PlayerWindowBase.h"

class KUIMyButton;

// The delete confirmation: a title, the name of the player to delete and the buttons
// "UI_OK" and "UI_CANCEL". The main loop polls the buttons and deletes the player.
class KUIDeletePlayerWindow : public playerwindows::WindowBase {
public:
    explicit KUIDeletePlayerWindow(KUIElement* lpParent);

    // Shown at once with that player's name on the name button.
    void show(const char* szPlayerName);

    KUIMyButton* _lpNameButton = nullptr;
    KUIMyButton* _lpOkButton = nullptr;
    KUIMyButton* _lpCancelButton = nullptr;
};
