/*
 * Builds the player list window: one KUIMyText line per player of g_PlayerList, padded with empty
 * lines up to kLines, with the current player's line chosen. markChosen keeps two things in step
 * by name: the records' _bSelected flags and the lines' highlights. getChosenPlayer reads the
 * flags back.
 */
#include "game/player/KUIPlayerListWindow.h"

#include <cstring>

#include "engine/ui/KUILayout.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUIMyText.h"

namespace {
constexpr float kLineX = 388;
constexpr float kLineTop = 145;
constexpr float kLineStep = 43;
}  // namespace

KUIPlayerListWindow::KUIPlayerListWindow(KUIElement* lpParent)
    : playerwindows::WindowBase(lpParent, "menu_playermenu.jpg") {
    setName(kElementName);
    ScanProfiles();
    KUIMyButton* lpTitle = addButton("menu_butlist.png", 308, 49, "UI_PLAYERLIST", "NITECLUB.TTF", 42);
    lpTitle->setInteractive(false);

    EUserProfile* lpPlayer = nullptr;
    for (bool bMore = g_PlayerList.getFirst(lpPlayer); bMore; bMore = g_PlayerList.getNext(lpPlayer))
        addLine()->setPlayer(lpPlayer->_szName);
    while (static_cast<int>(_lpLines.size()) < kLines) addLine();
    // Null when there is no current player, which leaves every record and every line unchosen.
    markChosen(g_lpCurrentPlayer ? g_lpCurrentPlayer->_szName : nullptr);

    _lpNewButton = addButton("menu_butmainnew.png", 46, 631, "UI_NEW");
    _lpDeleteButton = addButton("menu_butmaindelete.png", 371, 631, "UI_DELETE");
    _lpOkButton = addButton("menu_butmainok.png", 696, 631, "UI_OK");
}

KUIMyText* KUIPlayerListWindow::addLine() {
    auto* lpLine = new KUIMyText(_lpLayout);
    lpLine->setPosition(kLineX, kLineTop + kLineStep * static_cast<float>(_lpLines.size()));
    _lpLines.push_back(lpLine);
    return lpLine;
}

void KUIPlayerListWindow::refreshList(const EUserProfile* lpPlayer) {
    EUserProfile* lpRecord = nullptr;
    bool bMore = g_PlayerList.getFirst(lpRecord);
    // Only the first kLines lines are re-labelled; past the last player each line gets null and
    // becomes an empty line.
    for (int i = 0; i < kLines && i < static_cast<int>(_lpLines.size()); i++) {
        _lpLines[i]->setPlayer(bMore ? lpRecord->_szName : nullptr);
        if (bMore) bMore = g_PlayerList.getNext(lpRecord);
    }
    markChosen(lpPlayer ? lpPlayer->_szName : nullptr);
}

void KUIPlayerListWindow::markChosen(const char* szName) {
    EUserProfile* lpRecord = nullptr;
    for (bool bMore = g_PlayerList.getFirst(lpRecord); bMore; bMore = g_PlayerList.getNext(lpRecord))
        lpRecord->_bSelected = szName && strcmp(lpRecord->_szName, szName) == 0;
    // Empty lines are never highlighted, whatever their name, and a null name clears every flag
    // and every highlight.
    for (KUIMyText* lpLine : _lpLines)
        lpLine->setSelected(szName && !lpLine->isEmptyLine() && strcmp(lpLine->getName(), szName) == 0);
}

void KUIPlayerListWindow::choose(KUIMyText* lpLine) {
    if (!lpLine || lpLine->isEmptyLine()) return;
    // The name is copied: the line is re-labelled while the flags are set.
    char szName[EUserProfile::kMaxNameLength + 1] = {};
    const char* szLineName = lpLine->getName();
    // At most kMaxNameLength bytes are copied, and the zero-filled buffer keeps the copy
    // terminated.
    const size_t nLength = strnlen(szLineName, EUserProfile::kMaxNameLength);
    memcpy(szName, szLineName, nLength);
    markChosen(szName);
}

EUserProfile* KUIPlayerListWindow::getChosenPlayer() const {
    EUserProfile* lpRecord = nullptr;
    // Two records with the chosen name would both be flagged; the first in list order is returned.
    for (bool bMore = g_PlayerList.getFirst(lpRecord); bMore; bMore = g_PlayerList.getNext(lpRecord))
        if (lpRecord->_bSelected) return lpRecord;
    return nullptr;
}

KUIMyText* KUIPlayerListWindow::findLine(const KUIElement* lpElement) const {
    // Compares pointers only, so a pressed element that is not a line (a button, the title) gives
    // null.
    for (KUIMyText* lpLine : _lpLines)
        if (lpLine == lpElement) return lpLine;
    return nullptr;
}
