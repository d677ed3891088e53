#pragma once

class KUIElement;

// PLACEHOLDER for the options window and the three player windows (list, new player,
// delete player), until they are built: what the main loop asks of them. Nothing is shown,
// so nothing ever keeps the scenes from their input, and the settings stay as they were read.
class EGameWindowsPlaceholder {
public:
    // MyGame::CreateOptionsWindow and the player windows, under the options root; the
    // player list's scan of the state folder (g_PlayerList, g_nPlayerCount).
    EGameWindowsPlaceholder(KUIElement* lpRoot, bool bWindowed, float fMusicVolume, float fSfxVolume);

    // The options window's logic (MyGame::OptionsLogic) and the main loop's player-window
    // steps, once a frame.
    void OptionsLogic() {}
    void ServePlayerWindows() {}
    // The options window is open or still fading out.
    bool isOptionsShown() const { return false; }
    // A player window has any opacity.
    bool isPlayerWindowShown() const { return false; }
    // The options window's choices, copied into the game while it is shown.
    bool isWindowed() const { return _bWindowed; }
    float getMusicVolume() const { return _fMusicVolume; }
    float getSfxVolume() const { return _fSfxVolume; }
    // The options window's two fonts, deleted at the very end of the loop.
    void FreeFonts() {}

private:
    bool _bWindowed;
    float _fMusicVolume;
    float _fSfxVolume;
};
