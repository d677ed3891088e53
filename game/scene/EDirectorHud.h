#pragma once
#include <string>

class KGraphic;

// The director's HUD as a place, a mini-game or a step uses it: the bar shown or hidden, the
// message, mini-game and yes/no boxes, the pointer's shape, the speaking companion and its
// portraits, the off-screen voice, the samples and the shaking screen. Main thread only.
class EDirectorHud {
public:
    // Cursor numbers (EMousePointer), the index of their pictures.
    enum EMousePointer {
        POINTER_POINT = 0, POINTER_WALK, POINTER_WALKBACK, POINTER_DOOR, POINTER_ACTION, POINTER_LOOK,
        POINTER_INFO, POINTER_TALK, POINTER_TAKE, POINTER_WAIT, POINTER_PUZZLE
    };

    EDirectorHud() = default;
    EDirectorHud(const EDirectorHud&) = delete;
    EDirectorHud& operator=(const EDirectorHud&) = delete;

    virtual void ShowIHM(bool bShow) = 0;
    virtual void ShowMessageBox(const char* szText) = 0;
    virtual void ShowMiniGameMessage(const char* szText) = 0;
    // The answer (1 yes, 0 no) is written through lpnAnswer when the box closes.
    virtual void ShowYesNoBox(int* lpnAnswer, const char* szText) = 0;
    // The owner of that answer goes away: an open box must not write through it.
    virtual void ForgetYesNoAnswer(int* lpnAnswer) = 0;
    virtual void SetMousePointer(int nPointer) = 0;
    virtual void SetObjectMousePointer(int nObjectPointer) = 0;
    virtual void SetMousePointerByName(const char* szName) = 0;
    virtual void SetUniverseCharacter(const char* szUniverse) = 0;
    // The speaker portrait of a universe ("house", "island" ...), or null.
    virtual KGraphic* getPortrait(const std::string& szUniverse) = 0;
    virtual void VoiceOver(const char* szId, const char* szText, const char* szVoice, int nStyle) = 0;
    virtual void PlaySample(const char* szName) = 0;
    virtual void EarthQuake(bool bStart, const char* szSound) = 0;

protected:
    virtual ~EDirectorHud() = default;
};
