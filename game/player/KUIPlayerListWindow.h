#pragma once
#include <vector>

#include "game/player/PlayerWindowBase.h"

class EUserProfile;
class KUIMyButton;
class KUIMyText;

// The player list (element "playerlist"): a title, one line per player of g_PlayerList (at
// least ten, the ones past the last player empty) and the buttons "UI_NEW", "UI_DELETE" and
// "UI_OK". The window only presents and reports; the main loop polls its buttons.
//
// The highlighted line is the player chosen in the list, kept apart from the current
// player: pressing a line only chooses it (the records' selected flags and the highlight
// follow it); the main loop makes it the current player when "UI_OK" confirms the choice.
class KUIPlayerListWindow : public playerwindows::WindowBase {
public:
    static constexpr int kLines = 10;
    static constexpr const char* kElementName = "playerlist";

    // Scans the state folder for profiles (g_nPlayerCount from 0) and builds the lines; the
    // current player's line is chosen.
    explicit KUIPlayerListWindow(KUIElement* lpParent);

    // Re-labels the first ten lines from g_PlayerList and chooses the line of lpPlayer's
    // name (none when null or not listed). The current player is not changed.
    void refreshList(const EUserProfile* lpPlayer);
    void show() { showAtRest(); }

    // A line was pressed (the game's UI callback): that player becomes the chosen one and
    // every other line loses its highlight. An empty line changes nothing.
    void choose(KUIMyText* lpLine);
    // The chosen player's record, or null.
    EUserProfile* getChosenPlayer() const;
    // The line showing that element, or null.
    KUIMyText* findLine(const KUIElement* lpElement) const;

    KUIMyButton* _lpNewButton = nullptr;
    KUIMyButton* _lpDeleteButton = nullptr;
    KUIMyButton* _lpOkButton = nullptr;
    std::vector<KUIMyText*> _lpLines;

private:
    KUIMyText* addLine();
    // The records' selected flags and the lines' highlights follow the player of that name.
    void markChosen(const char* szName);
};
