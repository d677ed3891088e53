#include "game/shell/placeholders/EGameWindowsPlaceholder.h"

#include "game/player/EPlayerList.h"

EGameWindowsPlaceholder::EGameWindowsPlaceholder(KUIElement*, bool bWindowed, float fMusicVolume, float fSfxVolume)
    : _bWindowed(bWindowed), _fMusicVolume(fMusicVolume), _fSfxVolume(fSfxVolume) {
    // The player list window scans the state folder for the players when it is made.
    ScanProfiles();
}
