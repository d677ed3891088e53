#pragma once
#include <string>

#include "game/player/PlayerWindowBase.h"

class KUIMyButton;
class KUIMyEditField;

// The new-player window: a title, the name field and the buttons "UI_OK" and "UI_CANCEL".
// The main loop polls the buttons and creates the player.
class KUINewPlayerWindow : public playerwindows::WindowBase {
public:
    explicit KUINewPlayerWindow(KUIElement* lpParent);

    // Shown at once, the name field holding the keyboard focus.
    void show();
    // The name field emptied; inert (drawn, no input) while it fades out in 25 ms.
    void hide();
    // The typed name as a player name: at most 15 bytes, never cut inside a character.
    std::string getTypedName() const;

    KUIMyEditField* _lpNameField = nullptr;
    KUIMyButton* _lpOkButton = nullptr;
    KUIMyButton* _lpCancelButton = nullptr;
};
