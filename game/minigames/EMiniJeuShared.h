#pragma once
#include <string>

class EFont;
class EParticleEffect;
class KGraphic;

// The assets every mini-game shares, made once the game's banks are up (InitShared) and let go
// with them (FreeShared), never at exit: the panels, the end screen's pictures, titles and
// stars, the panel's captions.
struct EMiniJeuShared {
    bool bReady = false;
    // Set once the panels' pictures were asked of the picture bank.
    bool bCommonPreloaded = false;
    // Of the picture bank.
    KGraphic *lpPanelAuto = nullptr, *lpPanelSubmit = nullptr, *lpPanelHalo = nullptr, *lpSubmitHalo = nullptr,
             *lpSkipBar = nullptr, *lpVictoryBackground = nullptr;
    // The clock of every end screen drawn so far (the titles' pulse).
    double fEndScreenClock = 0;
    // The panel's captions and the two end titles (strings-table texts), the captions' font
    // (owned).
    std::string szExit, szSubmit, szReset, szSkip, szHelp, szSuccess, szFail;
    EFont* lpButtonFont = nullptr;
    // Owned: the outlined titles (render targets), the victory layers the end screen draws the
    // background and the stars into (render targets of the titles' sizes), and the stars
    // rising from the bottom edge of each title.
    KGraphic *lpTitleSuccess = nullptr, *lpTitleSuccessLayer = nullptr, *lpTitleFail = nullptr,
             *lpTitleFailLayer = nullptr;
    EParticleEffect *lpStarsSuccess = nullptr, *lpStarsFail = nullptr;
    // The titles' font (owned), held from the first title rendered to the last when they are
    // rendered a piece at a time.
    EFont* lpTitleFont = nullptr;
};
