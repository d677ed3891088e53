#pragma once
#include <string>

#include "game/player/PlayerWindowBase.h"

class EFont;
class KUIMyButton;
class KUIMyEditField;
class KUIText;

// The new-player window: a title, the name field and the buttons "UI_OK" and "UI_CANCEL",
// and above the title a note, empty until the window tells the player why it stays open.
// The main loop polls the buttons and creates the player.
class KUINewPlayerWindow : public playerwindows::WindowBase {
public:
    explicit KUINewPlayerWindow(KUIElement* lpParent);
    ~KUINewPlayerWindow() override;

    // Shown at once, the name field holding the keyboard focus.
    void show();
    // The name field emptied; inert (drawn, no input) while it fades out in 25 ms.
    void hide();
    // The typed name as a player name: at most 15 bytes, never cut inside a character.
    std::string getTypedName() const;
    // The note above the title: the strings-table text of that id ("" empties it).
    void setNote(const char* szTextId);
    const std::string& getNote() const { return _note; }

    KUIMyEditField* _lpNameField = nullptr;
    KUIMyButton* _lpOkButton = nullptr;
    KUIMyButton* _lpCancelButton = nullptr;

private:
    KUIText* _lpNote = nullptr;
    EFont* _lpNoteFont = nullptr;  // owned
    std::string _note;
};
