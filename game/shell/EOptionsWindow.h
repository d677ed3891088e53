#pragma once

class EFont;
class KGraphic;
class KUIButton;
class KUIElement;
class KUIImage;
class KUISelector;
class KUISlider;

// The options window's state: one record for the whole run, filled by
// MyGame::CreateOptionsWindow and driven by MyGame::OptionsLogic. The elements belong to the
// UI tree (they die with the options root); the two fonts belong to the record and are
// deleted by MyGame::ReleaseOptionsFonts; the pictures are the picture bank's.
struct EOptionsWindow {
    static constexpr const char* kPanelName = "OptionsWindow";
    static constexpr double kAnimationMs = 250;
    static constexpr float kClosedX = 420;
    static constexpr float kClosedY = 320;

    // Open from the opening animation's start to the closing one's.
    bool IsOpen() const { return _bOpen; }
    void SetOpen(bool bOpen) { _bOpen = bOpen; }

    bool _bWindowed = false;
    float _fMusicVolume = 0;
    float _fSfxVolume = 0;
    KUIImage* _lpWindow = nullptr;
    KUIButton* _lpOkButton = nullptr;
    KUISlider* _lpMusicSlider = nullptr;
    KUISlider* _lpSoundSlider = nullptr;
    KUISelector* _lpModeSelector = nullptr;
    KUIButton* _lpFullScreenBox = nullptr;
    KUIButton* _lpWindowedBox = nullptr;
    KUIButton* _lpCursorBox = nullptr;
    KGraphic* _lpCurrentPicture = nullptr;
    KGraphic* _lpPanelPicture = nullptr;
    EFont* _lpLabelFont = nullptr;
    EFont* _lpButtonFont = nullptr;

private:
    bool _bOpen = false;
};
