// The main loop's handling of the player windows (EGameWindows::ServePlayerWindows).
#include <cstring>

#include "engine/core/KPlatform.h"
#include "engine/render/KGraphic.h"
#include "game/player/ClosePlayerWindow.h"
#include "game/player/EGlobalBank.h"
#include "game/player/EPlayerList.h"
#include "game/player/EUserProfile.h"
#include "game/player/KUIDeletePlayerWindow.h"
#include "game/player/KUIMyButton.h"
#include "game/player/KUIMyEditField.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/player/PlayerWindowText.h"
#include "game/player/PressOrder.h"
#include "game/player/UserProfileMgt.h"
#include "game/scene/EScene.h"
#include "game/director/ESceneDirector.h"
#include "game/shell/EGameWindows.h"
#include "game/shell/EOptionsWindow.h"
#include "game/shell/MyGame.h"
#include "game/director/frontend/EPlayerState.h"

namespace {

constexpr int kMaxPlayers = 10;
constexpr double kMs = 250;
constexpr const char* kListCaption = "Player List";

// The current player's name, copied (the record may be renamed meanwhile).
std::string currentName() { return g_lpCurrentPlayer ? g_lpCurrentPlayer->_szName : ""; }

void setCurrentName(const char* szName) {
    if (!g_lpCurrentPlayer) g_lpCurrentPlayer = new EUserProfile(szName);
    g_lpCurrentPlayer->setName(szName);
    g_lpCurrentPlayer->_bSelected = 1;
}

EUserProfile* firstPlayer() {
    EUserProfile* lpRecord = nullptr;
    return g_PlayerList.getFirst(lpRecord) ? lpRecord : nullptr;
}

// Deletes the files of the player of that name (the current player's name stands for it
// for the moment of the deletion; a name that could name no file deletes nothing).
void deleteFilesOf(const std::string& name) {
    const std::string current = currentName();
    setCurrentName(name.c_str());
    DeleteProfileFiles();
    setCurrentName(current.c_str());
}

// Unlinks and frees every record of that name; the count follows.
void removeRecordsOf(const std::string& name) {
    EUserProfile* lpRecord = nullptr;
    bool bMore = g_PlayerList.getFirst(lpRecord);
    while (bMore) {
        EUserProfile* lpNext = lpRecord;
        bMore = g_PlayerList.getNext(lpNext);
        if (name == lpRecord->_szName) {
            g_PlayerList.remove(lpRecord);
            delete lpRecord;
            g_nPlayerCount--;
        }
        lpRecord = lpNext;
    }
}

bool isTopSceneGameScene() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    EScene* lpScene = lpDirector->getViewScene();
    return lpScene && lpScene->isGameScene();
}

}  // namespace

void EGameWindows::ServePlayerWindows() {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    if (!lpDirector) return;
    if (lpDirector->requests().isPlayerListAsked()) OpenPlayerList();
    if (_lpPlayerList->isOpen() && _lpPlayerList->getBlend() == 1) _lpPlayerList->showAtRest();
    if (lpDirector->requests().isFirstPlayerNeeded()) OnNewClicked();
    // Every button's click is taken every frame, so that none waits for a later one; each acts
    // in the order made, and only while its window is open (not once a press before it in the
    // same frame has closed it).
    pressorder::Steps steps;
    auto whileOpen = [this](const playerwindows::WindowBase* lpWindow, void (EGameWindows::*lpAction)()) {
        return [this, lpWindow, lpAction] {
            if (lpWindow->isOpen()) (this->*lpAction)();
        };
    };
    steps.AddClick(_lpPlayerList->_lpNewButton, whileOpen(_lpPlayerList, &EGameWindows::OnNewClicked));
    steps.AddClick(_lpPlayerList->_lpDeleteButton, whileOpen(_lpPlayerList, &EGameWindows::OnDeleteClicked));
    steps.AddClick(_lpPlayerList->_lpOkButton, whileOpen(_lpPlayerList, &EGameWindows::OnListOk));
    for (const LineDown& down : _lineDowns)
        steps.AddAfter(down.nAfterClicks, [this, lpLine = down.lpLine] {
            if (_lpPlayerList->isOpen()) _lpPlayerList->choose(lpLine);
        });
    _lineDowns.clear();
    steps.AddClick(_lpNewPlayer->_lpOkButton, whileOpen(_lpNewPlayer, &EGameWindows::OnNewPlayerOk));
    if (_lpNewPlayer->_lpNameField->takeValidated())
        steps.AddAfter(_lpNewPlayer->_lpNameField->getValidatedAfter(), [this] { OnNameEntered(); });
    steps.AddClick(_lpNewPlayer->_lpCancelButton, [this] { OnNewPlayerCancelClicked(); });
    steps.AddClick(_lpDeletePlayer->_lpOkButton, whileOpen(_lpDeletePlayer, &EGameWindows::OnDeleteOk));
    steps.AddClick(_lpDeletePlayer->_lpCancelButton, whileOpen(_lpDeletePlayer, &EGameWindows::OnDeleteCancel));
    steps.Run();
    // The refusal's box, when no Cancel after it took it back.
    if (!_szRefusal.empty()) lpDirector->ShowMessageBox(_szRefusal.c_str());
    _szRefusal.clear();
}

void EGameWindows::OpenPlayerList() {
    SCENEDIRECTOR->requests().ClearPlayerList();
    // Open from this frame on, though not yet drawn: the scene takes no click meanwhile, and
    // Escape closes it (a list closed before stays inert until it is at rest otherwise).
    _lpPlayerList->setState(K_UIELEMENT_NORMAL);
    // The list opens on the current player, whatever was chosen and not confirmed before.
    _lpPlayerList->refreshList(g_lpCurrentPlayer);
    _lpPlayerList->animateScale(0.1f, 1, 0, kMs, K_EASE_OUT);
    _lpPlayerList->animateRotation(20, 0, 0, kMs, K_EASE_OUT);
    _lpPlayerList->animatePosition(420, 320, 0, 0, 0, kMs, K_EASE_OUT);
    _lpPlayerList->animateBlend(0, 1, 0, kMs, K_EASE_LINEAR);
}

void EGameWindows::OnNewClicked() {
    if (g_nPlayerCount >= kMaxPlayers) {
        KPlatform::showMessageBox(kListCaption, "Maximum number of players reached!");
        return;
    }
    _lpNewPlayer->show();
    if (_lpPlayerList->getBlend() >= 1) ClosePlayerWindow(_lpPlayerList);
}

void EGameWindows::OnDeleteClicked() {
    if (g_nPlayerCount < 1) {
        KPlatform::showMessageBox(kListCaption, "No player to delete!");
        return;
    }
    const EUserProfile* lpChosen = _lpPlayerList->getChosenPlayer();
    _szPlayerToDelete = lpChosen ? lpChosen->_szName : currentName();
    if (_lpPlayerList->getBlend() >= 1) ClosePlayerWindow(_lpPlayerList);
    _lpDeletePlayer->show(_szPlayerToDelete.c_str());
}

void EGameWindows::OnListOk() {
    const EUserProfile* lpChosen = _lpPlayerList->getChosenPlayer();
    // The player leaving (or staying) keeps its progress: saved before any switch.
    playerstate::SaveCurrentPlayer();
    if (lpChosen && currentName() != lpChosen->_szName) {
        KPlatform::writeLog("MyGame -- player %s chosen", lpChosen->_szName);
        setCurrentName(lpChosen->_szName);
    }
    playerstate::RestoreCurrentPlayer();
    ClosePlayerListConfirmed();
    playerstate::MarkProfileStarted();
}

void EGameWindows::ClosePlayerListConfirmed() {
    KGraphic* lpBox = playerwindows::GetPicture("options_box.png");
    const float x = playerwindows::CentreX(lpBox ? lpBox->getWidth() : 0);
    const float y = playerwindows::CentreY(lpBox ? lpBox->getHeight() : 0);
    _lpPlayerList->setState(K_UIELEMENT_INERT);
    _lpPlayerList->animateBlend(1, 0, 0, kMs, K_EASE_LINEAR);
    _lpPlayerList->animateScale(1, 0.1f, 0, kMs, K_EASE_IN);
    _lpPlayerList->animatePosition(x, y, 420, 320, 0, kMs, K_EASE_IN);
    _lpPlayerList->animateRotation(0, -20, 0, kMs, K_EASE_IN);
}

void EGameWindows::OnNewPlayerOk() {
    const std::string name = _lpNewPlayer->getTypedName();
    const bool bValid = EUserProfile::isValidName(name.c_str());
    if (!name.empty() && !bValid) KPlatform::writeLog("MyGame -- player name refused, WARNING");
    if (!bValid) {
        if (g_nPlayerCount < 1) {
            AskForFirstPlayer("UI_MISSINGNAME");
            return;
        }
        RefuseName("UI_MISSINGNAME");
        return;
    }
    if (playerstate::IsListedPlayer(name.c_str())) {
        RefuseName("UI_ALREADYEXIST");
        return;
    }
    if (g_nPlayerCount >= kMaxPlayers) {
        _lpNewPlayer->hide();
        KPlatform::showMessageBox(kListCaption, "Maximum number of players reached!");
        return;
    }
    CreatePlayer(name);
}

// Enter in the name field is OK; the field gave its focus up, so a window that stays open
// (no name typed yet for the first player) gives it back.
void EGameWindows::OnNameEntered() {
    if (_lpNewPlayer->getState() != K_UIELEMENT_NORMAL || _lpNewPlayer->getBlend() <= 0) return;
    OnNewPlayerOk();
    if (_lpNewPlayer->getState() == K_UIELEMENT_NORMAL && _lpNewPlayer->getBlend() > 0) _lpNewPlayer->_lpNameField->setFocus();
}

void EGameWindows::RefuseName(const char* szTextId) {
    const char* szText = playerwindows::GetText(szTextId);
    KPlatform::writeLog("MyGame -- new player refused: %s", szText);
    _lpNewPlayer->hide();
    _szRefusal = szText;
}

void EGameWindows::CreatePlayer(const std::string& name) {
    ESceneDirector* lpDirector = SCENEDIRECTOR;
    // The current player's progress is kept before the new player's empty state replaces it.
    playerstate::SaveCurrentPlayer();
    KPlatform::writeLog("MyGame -- new player %s", name.c_str());
    setCurrentName(name.c_str());
    auto* lpRecord = new EUserProfile(name.c_str());
    lpRecord->_bSelected = 1;
    AddPlayer(lpRecord);
    g_nPlayerCount++;
    if (EGlobalBank::getIntValue("__task__newprofile__", 0) == 1) {
        _lpPlayerList->refreshList(g_lpCurrentPlayer);
        if (!lpDirector->requests().isFirstPlayerNeeded()) _lpPlayerList->show();
    }
    _lpNewPlayer->hide();
    if (isTopSceneGameScene()) lpDirector->ShowIHM(true);
    playerstate::ResetProgress();
    if (EGlobalBank::getIntValue("__task__newprofile__", 0) != 1) playerstate::MarkProfileStarted();
    lpDirector->requests().SetFirstPlayerNeeded(g_nPlayerCount < 1);
    _lpPlayerList->refreshList(g_lpCurrentPlayer);
    ReleaseHeldProfile();
    SaveProfile();
}

// Without any player the game cannot go on: the window stays, with what was typed, and says
// why (the loading screen waits for the first player).
void EGameWindows::OnNewPlayerCancel() {
    if (g_nPlayerCount < 1) {
        AskForFirstPlayer("UI_FIRSTPLAYER");
        return;
    }
    _lpNewPlayer->hide();
    _lpPlayerList->show();
}

// Pressed after an OK of the same frame that refused the name and closed the window: the player
// leaves that window all the same, so its box would speak over the menu of a window already
// gone. Cancel acts as on the open window, and the box is not shown.
void EGameWindows::OnNewPlayerCancelClicked() {
    if (!_szRefusal.empty()) {
        KPlatform::writeLog("MyGame -- new player cancelled: the refusal is not shown");
        _szRefusal.clear();
        OnNewPlayerCancel();
        return;
    }
    if (_lpNewPlayer->isOpen()) OnNewPlayerCancel();
}

void EGameWindows::AskForFirstPlayer(const char* szTextId) {
    _lpNewPlayer->setNote(szTextId);
    KPlatform::writeLog("MyGame -- a first player is needed: %s", _lpNewPlayer->getNote().c_str());
    _lpNewPlayer->_lpNameField->setFocus();
}

bool EGameWindows::isNewPlayerOpen() const { return _lpNewPlayer->isOpen(); }

bool EGameWindows::CancelByEscape() {
    if (isNewPlayerOpen()) {
        OnNewPlayerCancel();
    } else if (_lpDeletePlayer->isOpen()) {
        OnDeleteCancel();
    } else if (_lpPlayerList->isOpen()) {
        // The choice made in the list is not confirmed: it opens on the current player again.
        ClosePlayerWindow(_lpPlayerList);
    } else if (_lpOptions->IsOpen()) {
        // Its choices apply as they are made: closing keeps them, as its OK does.
        MyGame::CloseOptionsWindow(_lpOptions);
    }
    return isOptionsShown() || isPlayerWindowShown();
}

void EGameWindows::OnDeleteOk() {
    const std::string victim = _szPlayerToDelete;
    _szPlayerToDelete.clear();
    if (EUserProfile::isValidName(victim.c_str()) && playerstate::IsListedPlayer(victim.c_str())) {
        KPlatform::writeLog("MyGame -- player %s deleted", victim.c_str());
        deleteFilesOf(victim);
        removeRecordsOf(victim);
        if (victim == currentName()) {
            // The deleted player's progress goes with it: the first remaining player takes
            // over with its own saved state, or, with none left, a new player is asked for.
            if (EUserProfile* lpFirst = firstPlayer()) {
                setCurrentName(lpFirst->_szName);
                playerstate::RestoreCurrentPlayer();
            } else {
                playerstate::ResetProgress();
                SCENEDIRECTOR->requests().SetFirstPlayerNeeded(true);
            }
        }
    } else {
        KPlatform::writeLog("MyGame -- no player '%s' to delete, WARNING", victim.c_str());
    }
    _lpPlayerList->refreshList(g_lpCurrentPlayer);
    _lpPlayerList->show();
    ClosePlayerWindow(_lpDeletePlayer);
}

void EGameWindows::OnDeleteCancel() {
    _szPlayerToDelete.clear();
    _lpPlayerList->show();
    ClosePlayerWindow(_lpDeletePlayer);
}
