/*
 * Builds the options window and the three player windows under one root, and keeps the newest
 * instance in a static pointer that the static line-press hook reaches it through. The queries
 * read the options record and the windows' shown states; options logic and font release go to
 * MyGame.
 */
#include "game/shell/EGameWindows.h"

#include "engine/render/KGraphic.h"
#include "engine/ui/KUIButton.h"
#include "engine/ui/KUIImage.h"
#include "engine/ui/KUIMessage.h"
#include "game/player/KUIDeletePlayerWindow.h"
#include "game/player/KUIMyText.h"
#include "game/player/KUINewPlayerWindow.h"
#include "game/player/KUIPlayerListWindow.h"
#include "game/shell/EOptionsWindow.h"
#include "game/shell/MyGame.h"

EGameWindows* EGameWindows::_lpInstance = nullptr;

EGameWindows::EGameWindows(KUIElement* lpRoot, bool bWindowed, float fMusicVolume, float fSfxVolume) {
    _lpOptions = MyGame::CreateOptionsWindow(lpRoot, bWindowed, fMusicVolume, fSfxVolume);
    _lpPlayerList = new KUIPlayerListWindow(lpRoot);
    _lpDeletePlayer = new KUIDeletePlayerWindow(lpRoot);
    _lpNewPlayer = new KUINewPlayerWindow(lpRoot);
    _lpInstance = this;
}

EGameWindows::~EGameWindows() {
    // The elements belong to the UI tree; only the record goes here.
    delete _lpOptions;
    // The pointer is cleared only while it still names this instance, so a later instance stays
    // reachable.
    if (_lpInstance == this) _lpInstance = nullptr;
}

void EGameWindows::OptionsLogic() { MyGame::OptionsLogic(_lpOptions); }

// A window still fading out counts as shown: its blend stays above 0 after IsOpen turns false.
bool EGameWindows::isOptionsShown() const { return _lpOptions->IsOpen() || _lpOptions->_lpWindow->getBlend() > 0; }

bool EGameWindows::isPlayerWindowShown() const {
    return _lpPlayerList->isShown() || _lpDeletePlayer->isShown() || _lpNewPlayer->isShown();
}

bool EGameWindows::isWindowed() const { return _lpOptions->_bWindowed; }
float EGameWindows::getMusicVolume() const { return _lpOptions->_fMusicVolume; }
float EGameWindows::getSfxVolume() const { return _lpOptions->_fSfxVolume; }

void EGameWindows::FreeFonts() { MyGame::ReleaseOptionsFonts(_lpOptions); }

void EGameWindows::OnPlayerLineDown(KUIMessage* lpMessage) {
    if (!_lpInstance || !lpMessage) return;
    KUIMyText* lpLine = _lpInstance->_lpPlayerList->findLine(lpMessage->lpElement);
    // The line is queued with the buttons' click count at this moment, so ServePlayerWindows runs
    // the choice in its turn.
    if (lpLine) _lpInstance->_lineDowns.push_back({lpLine, KUIButton::getClickCount()});
}
