#pragma once

// What the menu and the loading scene ask of the shell, in one place: the shell polls these
// once a frame, opens the window asked for and clears the request.
class ESceneDirectorRequests {
public:
    // The menu's "Options" button.
    void AskOptions() { _bOptions = true; }
    bool isOptionsAsked() const { return _bOptions; }
    void ClearOptions() { _bOptions = false; }

    // The menu's "Player" button.
    void AskPlayerList() { _bPlayerList = true; }
    bool isPlayerListAsked() const { return _bPlayerList; }
    void ClearPlayerList() { _bPlayerList = false; }

    // No player yet: the player window opens on the new-player form and cannot be left
    // without one.
    void SetFirstPlayerNeeded(bool bNeeded) { _bFirstPlayer = bNeeded; }
    bool isFirstPlayerNeeded() const { return _bFirstPlayer; }

private:
    bool _bOptions = false;
    bool _bPlayerList = false;
    bool _bFirstPlayer = false;
};
